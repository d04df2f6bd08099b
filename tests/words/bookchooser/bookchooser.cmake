# The word book chooser: the word table, the book tree, the dialog with its pages,
# the package update over a loopback server, and the topic tab.
if(NOT TARGET PkgConfig::KORV_TEST_MINIZIP)
  pkg_check_modules(KORV_TEST_MINIZIP REQUIRED IMPORTED_TARGET minizip)
endif()

korv_add_test(words_bookchooser_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordlisthtml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectbook_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookupdate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectnewword_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordtopic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chooserhook_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
  LIBS korv_words korv_test_support PkgConfig::KORV_TEST_MINIZIP Qt6::Test
  LABELS "gui;web;net"
  MAIN none)
target_compile_definitions(words_bookchooser_tests PRIVATE KORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(words_bookchooser_tests korv_skin_art)

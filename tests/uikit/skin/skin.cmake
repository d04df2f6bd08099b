korv_add_test(uikit_skin_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/skinsettings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skincontrols_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skindialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skinart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skinimage_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)
# The dialog test paints with the generated skin art.
add_dependencies(uikit_skin_tests korv_skin_art)

korv_add_test(uikit_navigation_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/navbar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/splitter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numedit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)
# The screenshot paints with the generated skin art.
add_dependencies(uikit_navigation_tests korv_skin_art)

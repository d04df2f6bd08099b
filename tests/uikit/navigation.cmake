korv_add_test(uikit_navigation_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/navbar_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)
# The screenshot paints with the generated skin art.
add_dependencies(uikit_navigation_tests korv_skin_art)

# The help window on the built help pages and on a folder of its own.
korv_add_test(uikit_help_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/uikit/html/html_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/helpwindow_test.cpp
  LIBS korv_uikit korv_test_support
  LABELS web
  MAIN none)
add_dependencies(uikit_help_tests korv_help_pages)

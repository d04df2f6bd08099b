# The HTML host control, with real pages in a real view.
korv_add_test(uikit_html_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/htmltext_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/htmlctrl_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/htmlobject_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/htmldialogs_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/htmlengine_end_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
          ${PROJECT_SOURCE_DIR}/tests/shell/x11driver.cpp
  LIBS korv_uikit korv_test_support Qt6::Test xcb
  LABELS web
  MAIN none)
qt_add_resources(uikit_html_tests "html_test_pages"
  PREFIX "/pages"
  BASE ${PROJECT_SOURCE_DIR}/tests/fixtures/html
  FILES ${PROJECT_SOURCE_DIR}/tests/fixtures/html/Basic.html
        ${PROJECT_SOURCE_DIR}/tests/fixtures/html/Other.html
        ${PROJECT_SOURCE_DIR}/tests/fixtures/html/NoBodyTag.html
        ${PROJECT_SOURCE_DIR}/tests/fixtures/html/BadScript.html
        ${PROJECT_SOURCE_DIR}/tests/fixtures/html/Control.html)
add_dependencies(uikit_html_tests korv_testcontrol)
target_compile_definitions(uikit_html_tests PRIVATE KORV_TESTCONTROL_PATH="$<TARGET_FILE:korv_testcontrol>")

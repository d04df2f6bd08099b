# The reading module: its lists and lesson markup without windows, its page in a real
# HTML view.
korv_add_test(modules_read_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readlessonhtml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readrecord_test.cpp
  LIBS korv_modules korv_test_support
  LABELS unit
  MAIN gui)

korv_add_test(modules_read_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readlist_test.cpp
  LIBS korv_modules korv_test_support
  LABELS gui
  MAIN gui)
add_dependencies(modules_read_list_tests korv_reading_lessons)

korv_add_test(modules_read_page_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readpage_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_read_page_tests korv_reading_lessons)

korv_add_test(modules_read_record_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readrecorddlg_test.cpp
  LIBS korv_shell korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_read_record_tests korv_skin_art korv_dicts korv_reading_lessons Voxtrel Undulon)

korv_add_test(modules_read_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readeditor_test.cpp
  LIBS korv_modules korv_test_support
  LABELS gui
  MAIN gui)
add_dependencies(modules_read_dialog_tests korv_skin_art)

pkg_check_modules(KORV_READ_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
korv_add_test(modules_read_aloud_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/readaloud_test.cpp
  LIBS korv_modules korv_voxtrel korv_test_support PkgConfig::KORV_READ_TEST_MPG123
  LABELS gui
  MAIN gui)
add_dependencies(modules_read_aloud_tests korv_skin_art)
# An encoder that fails, placed where the program looks for its own.
add_dependencies(modules_read_aloud_tests korv_test_failing_lame)
target_compile_definitions(modules_read_aloud_tests PRIVATE KORV_FAILING_LAME_PATH="$<TARGET_FILE:korv_test_failing_lame>")

korv_add_test(modules_read_app_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readapp_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_read_app_tests korv_skin_art korv_dicts korv_reading_lessons)

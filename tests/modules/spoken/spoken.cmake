# The spoken-dialogue module: its catalogue, content and player without windows, its
# pages in real HTML views, and the module inside Korvane.
korv_add_test(modules_spoken_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/spokencatalogue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogplayer_test.cpp
  LIBS korv_modules korv_spokencontent korv_test_support
  LABELS unit)
add_dependencies(modules_spoken_unit_tests korv_spoken_lessons)

korv_add_test(modules_spoken_page_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spokenpages_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_spoken_page_tests korv_skin_art korv_spoken_lessons)

korv_add_test(modules_spoken_app_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spokenapp_test.cpp
  LIBS korv_shell korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_spoken_app_tests korv_skin_art korv_dicts korv_spoken_lessons Voxtrel Undulon)

# The dialogs the spoken pages open: the settings dialog, the lesson editor and the
# MP3 export (read back with a standard decoder), with the real speech control too.
pkg_check_modules(KORV_SPOKEN_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
korv_add_test(modules_spoken_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/spokenexport_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spokendialogs_test.cpp
  LIBS korv_modules korv_voxtrel korv_test_support Qt6::Test PkgConfig::KORV_SPOKEN_TEST_MPG123
  LABELS gui
  MAIN gui)
add_dependencies(modules_spoken_dialog_tests korv_skin_art)
# An encoder that fails, placed where the program looks for its own.
add_dependencies(modules_spoken_dialog_tests korv_test_failing_lame)
target_compile_definitions(modules_spoken_dialog_tests PRIVATE KORV_FAILING_LAME_PATH="$<TARGET_FILE:korv_test_failing_lame>")

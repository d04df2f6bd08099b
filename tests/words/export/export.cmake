# The word MP3 export: its worker's job with a speech stand-in, the export dialog and
# one export through the real speech control.
pkg_check_modules(KORV_EXPORT_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
korv_add_test(words_export_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/wordmp3exportjob_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordexportmp3dlg_test.cpp
  LIBS korv_words korv_voxtrel korv_dictwriter korv_test_support Qt6::Test PkgConfig::KORV_EXPORT_TEST_MPG123
  LABELS gui
  MAIN gui)
add_dependencies(words_export_tests korv_skin_art)
# An encoder that fails, placed where the program looks for its own.
add_dependencies(words_export_tests korv_test_failing_lame)
target_compile_definitions(words_export_tests PRIVATE KORV_FAILING_LAME_PATH="$<TARGET_FILE:korv_test_failing_lame>")

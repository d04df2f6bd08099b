# Word extraction: the job on its own dictionary and on every subtitle format, and the
# dialog against the bundled dictionary.
korv_add_test(words_extract_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordextractjob_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extractworddlg_test.cpp
  LIBS korv_words korv_dictwriter korv_test_support Qt6::Test PkgConfig::KORV_EXPORT_TEST_MPG123
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_extract_tests korv_dicts korv_skin_art)

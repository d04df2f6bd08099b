# The record pages and dialogs: tables, relearning, detail record, known-words list,
# unknown-word settings and the all-records page.
korv_add_test(words_records_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recorddialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordallrecordpage_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_records_tests korv_skin_art)

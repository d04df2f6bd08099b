# The export and print sub-pages of the word page.
korv_add_test(words_pages_export_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordpages_test.cpp
  LIBS korv_words korv_test_support Qt6::Test Qt6::PrintSupport
  LABELS "gui;web"
  MAIN none)

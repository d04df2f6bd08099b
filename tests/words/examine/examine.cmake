# The examination page: its sheet (no display) and the page in a word main page.
korv_add_test(words_examine_sheet_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/examinesheet_test.cpp
  LIBS korv_words
  LABELS unit)

korv_add_test(words_examine_page_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp ${CMAKE_CURRENT_LIST_DIR}/examinepage_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_examine_page_tests korv_word_art)

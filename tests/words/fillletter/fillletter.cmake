# The fill-in-letters page: the masked word (no display) and the page in a word main page.
korv_add_test(words_fillletter_mask_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskedword_test.cpp
  LIBS korv_words
  LABELS unit)

korv_add_test(words_fillletter_page_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp ${CMAKE_CURRENT_LIST_DIR}/fillletterpage_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_fillletter_page_tests korv_word_art korv_skin_art)

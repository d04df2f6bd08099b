korv_add_test(words_choices_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wrongchoices_test.cpp
  LIBS korv_words
  LABELS unit)

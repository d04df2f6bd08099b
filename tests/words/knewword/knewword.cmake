# The known-word dialog over a word main page.
korv_add_test(words_knewword_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp ${CMAKE_CURRENT_LIST_DIR}/knewworddlg_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)

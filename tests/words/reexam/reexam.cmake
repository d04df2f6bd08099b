# The re-examination: questions and grading on the stores (no display).
korv_add_test(words_reexam_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reexamquestions_test.cpp
  LIBS korv_words korv_test_support
  LABELS unit)

# The dialog on its page, and a day of the review schedule through it.
korv_add_test(words_reexam_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordreexaminedlg_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_reexam_dialog_tests korv_skin_art)

# The re-examination: its questions and grading, and its dialog.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reexamquestions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordreexaminedlg.cpp)

# Word extraction: the worker's job and its dialog.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wordextractjob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extractworddlg.cpp)

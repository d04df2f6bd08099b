# The record pages and dialogs: all records, relearning, detail record, known-words list,
# unknown-word settings, with their templates.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/relearnword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordlisttable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordrelearndlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worddetailrecorddlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/showknewworddlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unknewwordsetdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordallrecordpage.cpp
  ${PROJECT_SOURCE_DIR}/resources/words/records/recorddialogs.cpp)

# The learning status page with its settings dialogs, and the first learning and
# explanation learning pages with the frame, panel and sounds they share.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../learnstatus/learnstatuscounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../learnstatus/learnstatuspage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../learnstatus/forgettimesetdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/learnpanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordlearnpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firstlearnpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explainlearnpage.cpp)

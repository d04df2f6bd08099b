# Learning-record stores: known words, word errors, word records.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/knewwordstore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worderrorstore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordrecordstore.cpp)

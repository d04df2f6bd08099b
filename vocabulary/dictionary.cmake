target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dictionaryindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictfilewatch.cpp)

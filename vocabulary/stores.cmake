# The new-word book.
target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/newwordstore.cpp)

# The examination page: its question sheet and the page.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/examinesheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/examinepage.cpp)

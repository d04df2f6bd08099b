# The fill-in-letters page: the masked word and the page.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/maskedword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fillletterpage.cpp)

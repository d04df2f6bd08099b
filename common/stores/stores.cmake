# Helpers shared by the record stores of the word module and the new-word book.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/storeclock.h
  ${CMAKE_CURRENT_LIST_DIR}/storedoc.h)

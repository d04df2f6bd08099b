# The film page's dictation test: the test's lines, blanks and grading, and its dialog.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dictationtest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mediaexaminedlg.cpp)
target_link_libraries(korv_modules PUBLIC korv_film_tools_pages korv_words)

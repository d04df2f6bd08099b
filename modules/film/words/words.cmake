# The film page's subtitle-word pane: the extraction and HTML of a line's words, and
# the pane with its worker.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filmwordlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filmwords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mediawordctrl.cpp)
target_link_libraries(korv_modules PUBLIC korv_film_tools_pages korv_words)

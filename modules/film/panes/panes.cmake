# The film page's subtitle pane (with its follow-reading recorder) and all-subtitles pane.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filmpanehtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keylinefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/medialyricctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mediaalllyricctrl.cpp)
target_link_libraries(korv_modules PUBLIC korv_film_panes_pages korv_subtitlefont)

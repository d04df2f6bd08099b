# Pages and dialog templates of the film page's word pane, subtitle edit and time-shift
# dialogs and dictation test, served to the HTML host as res://<program>/<page>. They use
# the shared style sheet and the answer pictures (words) and the speaker and word-level
# pictures of the dictionary pages (vocabulary).
add_library(korv_film_tools_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/filmtooldialogs.cpp)
korv_target_defaults(korv_film_tools_pages)
target_link_libraries(korv_film_tools_pages PUBLIC korv_platform korv_words_pages korv_vocabulary_pages)
qt_add_resources(korv_film_tools_pages "korv_film_tools_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/MediaWord.html
    ${CMAKE_CURRENT_LIST_DIR}/MediaExamine.html)

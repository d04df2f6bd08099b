# Pages, style sheet, script and dialog templates of the spoken-dialogue module,
# served to the HTML host as res://<program>/<page>.
add_library(korv_spoken_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/spokendialogs.cpp)
korv_target_defaults(korv_spoken_pages)
target_link_libraries(korv_spoken_pages PUBLIC korv_platform korv_words_pages)
qt_add_resources(korv_spoken_pages "korv_spoken_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/Dialog.html
    ${CMAKE_CURRENT_LIST_DIR}/Sentence.html
    ${CMAKE_CURRENT_LIST_DIR}/Spoken.css)

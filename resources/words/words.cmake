# Pages, style sheets and dialog templates of the word module, served to the HTML
# host as res://<program>/<page>.
add_library(korv_words_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/worddialogs.cpp)
korv_target_defaults(korv_words_pages)
target_link_libraries(korv_words_pages PUBLIC korv_platform)
qt_add_resources(korv_words_pages "korv_words_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/Control.css
    ${CMAKE_CURRENT_LIST_DIR}/Word.css
    ${CMAKE_CURRENT_LIST_DIR}/ChineseLan.js
    ${CMAKE_CURRENT_LIST_DIR}/BarChart.js
    ${CMAKE_CURRENT_LIST_DIR}/WordReview.html
    ${CMAKE_CURRENT_LIST_DIR}/WordTimeRecord.html
    ${CMAKE_CURRENT_LIST_DIR}/SelectLesson.html
    ${CMAKE_CURRENT_LIST_DIR}/SelectNewWord.html
    ${CMAKE_CURRENT_LIST_DIR}/SelectWordType.html
    ${CMAKE_CURRENT_LIST_DIR}/BrowseWord.html
    ${CMAKE_CURRENT_LIST_DIR}/WordList.html
    ${CMAKE_CURRENT_LIST_DIR}/WordReExamine.html
    ${CMAKE_CURRENT_LIST_DIR}/WordAllRecord.html
    ${CMAKE_CURRENT_LIST_DIR}/ExamineTitle.html
    ${CMAKE_CURRENT_LIST_DIR}/Examine.html
    ${CMAKE_CURRENT_LIST_DIR}/FillLetter.html
    ${CMAKE_CURRENT_LIST_DIR}/KnewWord.html)
include(${CMAKE_CURRENT_LIST_DIR}/wordart.cmake)
# The games, the dictation pages and the word picture settings.
target_sources(korv_words_pages PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gamedialogs.cpp)
qt_add_resources(korv_words_pages "korv_words_games_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/LinkWord.html
    ${CMAKE_CURRENT_LIST_DIR}/TypeWord.html
    ${CMAKE_CURRENT_LIST_DIR}/ListenLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/SpellLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/LastWord.html)
include(${CMAKE_CURRENT_LIST_DIR}/learn/learn.cmake)

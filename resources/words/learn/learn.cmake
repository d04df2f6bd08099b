# The learning pages' own pages and dialog templates.
qt_add_resources(korv_words_pages "korv_learn_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/../LearnStatus.html
    ${CMAKE_CURRENT_LIST_DIR}/../FirstLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/../ExplainLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/../Glyphora.js)

target_sources(korv_words_pages PRIVATE ${CMAKE_CURRENT_LIST_DIR}/learndialogs.cpp)

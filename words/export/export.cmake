# The word MP3 export: the worker's job, the export dialog and sub-page 11 of the word
# page, with the word tables the export and print pages share.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wordmp3exportjob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordexportmp3dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordlisthtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lessonwordlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordexportmp3page.cpp
  ${PROJECT_SOURCE_DIR}/resources/words/export/exportdialogs.cpp)
qt_add_resources(korv_words "korv_words_export_pages"
  PREFIX "/pages"
  BASE ${PROJECT_SOURCE_DIR}/resources/words/export
  FILES
    ${PROJECT_SOURCE_DIR}/resources/words/export/WordExportMp3.html
    ${PROJECT_SOURCE_DIR}/resources/words/export/WordPrint.html
    ${PROJECT_SOURCE_DIR}/resources/words/export/PrintWord.html
    ${PROJECT_SOURCE_DIR}/resources/words/export/ExtractWordInfo.html)

# The reading module: the lesson tree and lists, the reading page with its commands.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/list/readlessonlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/readlistctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/readlessonhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/readmainpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record/readrecorddlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/modifyreadlessondlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readaloud/readenglishdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readexport/readexportjob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readexport/readexportmp3dlg.cpp)
target_link_libraries(korv_modules PUBLIC korv_read_pages korv_subtitlefont korv_words)

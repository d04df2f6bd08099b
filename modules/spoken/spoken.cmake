# The spoken-dialogue module: the main page with its catalogue bar, the dialogue
# player page and the sentence page, with the settings, lesson editor and MP3 export
# dialogs they open.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/spokencatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/spokenmainpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/spokenchildpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dialogplaysettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dialogplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog/dialogpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence/sentencepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/dialogsetdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/modifyspokenlessondlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/modifyspokentextdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export/spokenexportjob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export/spokenexportmp3dlg.cpp)
target_link_libraries(korv_modules PUBLIC korv_spoken_pages)

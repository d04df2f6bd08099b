# The listening page: category bar, lesson tree, subtitle panel.
add_library(korv_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/typebar/audiotypectrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/audiolistctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/lessonpaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel/lyriclookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel/audiopanelhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel/audiopanelctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page/audiopage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record/audiorecorddlg.cpp
  ${PROJECT_SOURCE_DIR}/resources/audio/audiorecorddialog.cpp)
korv_target_defaults(korv_audio)
target_link_libraries(korv_audio PUBLIC korv_uikit korv_common korv_followread korv_playback korv_audio_pages
  korv_read_pages korv_subtitlefont korv_words)
qt_add_resources(korv_audio "korv_audio_pages"
  PREFIX "/pages"
  BASE ${PROJECT_SOURCE_DIR}/resources/audio
  FILES
    ${PROJECT_SOURCE_DIR}/resources/audio/Audio.html
    ${PROJECT_SOURCE_DIR}/resources/audio/AudioRecordText.html)

# The lesson editor and download folder dialogs of the page, on the shared bases.
target_sources(korv_audio PRIVATE ${CMAKE_CURRENT_LIST_DIR}/editor/modifyaudiolessondlg.cpp)
target_link_libraries(korv_audio PUBLIC korv_lessondialogs)

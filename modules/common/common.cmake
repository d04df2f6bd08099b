# What the module pages share: the context they take from the application, their
# speech and timers, and the text that enters their pages.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pagehtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagespeech.cpp)

# The lesson editor, row text and download folder dialogs that the reading and the
# audio module share; a library of its own, since the audio page sits below the modules.
add_library(korv_lessondialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lessongrideditordlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lessontextdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadfolderdlg.cpp)
korv_target_defaults(korv_lessondialogs)
target_link_libraries(korv_lessondialogs PUBLIC korv_uikit korv_common)
target_link_libraries(korv_modules PUBLIC korv_lessondialogs)

# Follow-reading, which the dialogue page and the reading and listening dialogs share;
# a library of its own because the listening page is one too.
add_library(korv_followread STATIC
  ${CMAKE_CURRENT_LIST_DIR}/followread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/followrecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/followreaddlg.cpp)
korv_target_defaults(korv_followread)
target_link_libraries(korv_followread PUBLIC korv_uikit korv_soundrecorder korv_words_pages)
# Its page script, which every follow-reading page includes, and the wave view's page,
# one page that the reading and listening dialogs know by names of their own.
qt_add_resources(korv_followread "korv_followread_pages"
  PREFIX "/pages"
  BASE ${PROJECT_SOURCE_DIR}/resources/spoken
  FILES ${PROJECT_SOURCE_DIR}/resources/spoken/Undulon.js)
set(KORV_WAVE_PAGES ${CMAKE_CURRENT_BINARY_DIR}/wavepages)
foreach(name ReadRecordWave AudioRecordWave)
  configure_file(${PROJECT_SOURCE_DIR}/resources/spoken/FollowReadWave.html ${KORV_WAVE_PAGES}/${name}.html COPYONLY)
endforeach()
qt_add_resources(korv_followread "korv_followread_wave"
  PREFIX "/pages"
  BASE ${KORV_WAVE_PAGES}
  FILES ${KORV_WAVE_PAGES}/ReadRecordWave.html ${KORV_WAVE_PAGES}/AudioRecordWave.html)
target_link_libraries(korv_modules PUBLIC korv_followread)

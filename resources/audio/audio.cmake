# The bundled listening lessons, spoken and encoded at build time from the reviewed
# text tables; made again only when a table or the generator changes.
add_executable(korv_audio_lessongen ${CMAKE_CURRENT_LIST_DIR}/audiolessongen.cpp)
korv_target_defaults(korv_audio_lessongen)
target_link_libraries(korv_audio_lessongen PRIVATE korv_voxtrel korv_common Qt6::Core)

file(GLOB KORV_AUDIO_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/content/audio/*.tsv)
list(SORT KORV_AUDIO_TABLES)
set(KORV_AUDIO_STAMP ${CMAKE_CURRENT_BINARY_DIR}/audio_lessons.stamp)
add_custom_command(
  OUTPUT ${KORV_AUDIO_STAMP}
  COMMAND $<TARGET_FILE:korv_audio_lessongen> ${KORV_APP_DIR} ${KORV_AUDIO_TABLES}
  COMMAND ${CMAKE_COMMAND} -E touch ${KORV_AUDIO_STAMP}
  DEPENDS korv_audio_lessongen ${KORV_AUDIO_TABLES}
  COMMENT "Speaking the bundled listening lessons"
  VERBATIM)
add_custom_target(korv_audio_lessons ALL DEPENDS ${KORV_AUDIO_STAMP})

# The page's template and pictures: the playback buttons and category icons go to
# the skin's shared folder, the panel's repeat links are served beside its page.
add_library(korv_audio_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/audiodialogs.cpp)
korv_target_defaults(korv_audio_pages)
target_link_libraries(korv_audio_pages PUBLIC korv_platform)
add_executable(korv_audioart ${CMAKE_CURRENT_LIST_DIR}/audioartgen.cpp)
korv_target_defaults(korv_audioart)
target_link_libraries(korv_audioart PRIVATE Qt6::Gui)
set(KORV_AUDIOART_DIR ${CMAKE_CURRENT_BINARY_DIR}/audioart)
set(KORV_AUDIOART_PAGES ${KORV_AUDIOART_DIR}/Repeat.png ${KORV_AUDIOART_DIR}/Repeat_Stop.png)
set(KORV_AUDIOART_SKIN ${KORV_APP_DIR}/Skin/Common/Play.png ${KORV_APP_DIR}/Skin/Common/Pause.png
  ${KORV_APP_DIR}/Skin/Common/Stop.png ${KORV_APP_DIR}/Skin/Common/AudioType.png)
add_custom_command(
  OUTPUT ${KORV_AUDIOART_PAGES} ${KORV_AUDIOART_SKIN}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_audioart>
    ${KORV_APP_DIR}/Skin/Common ${KORV_AUDIOART_DIR}
  DEPENDS korv_audioart
  COMMENT "Drawing the pictures of the listening page"
  VERBATIM)
add_custom_target(korv_audio_art ALL DEPENDS ${KORV_AUDIOART_PAGES} ${KORV_AUDIOART_SKIN})
set_source_files_properties(${KORV_AUDIOART_PAGES} PROPERTIES GENERATED TRUE)
qt_add_resources(korv_audio_pages "korv_audio_art"
  PREFIX "/pages"
  BASE ${KORV_AUDIOART_DIR}
  FILES ${KORV_AUDIOART_PAGES})
add_dependencies(korv_audio_pages korv_audio_art)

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

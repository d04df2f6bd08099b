# Pages and the recording picture of the film page's two subtitle panes, served to the
# HTML host as res://<program>/<page>. They use the shared style sheet (words) and the
# waveform script of the follow-reading pages (spoken).
add_library(korv_film_panes_pages STATIC)
korv_target_defaults(korv_film_panes_pages)
target_link_libraries(korv_film_panes_pages PUBLIC korv_platform korv_words_pages korv_spoken_pages)
qt_add_resources(korv_film_panes_pages "korv_film_panes_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/MediaLyric.html
    ${CMAKE_CURRENT_LIST_DIR}/MediaAllLyric.html)

add_executable(korv_recordingart ${CMAKE_CURRENT_LIST_DIR}/recordingart.cpp)
korv_target_defaults(korv_recordingart)
target_link_libraries(korv_recordingart PRIVATE Qt6::Gui)
set(KORV_FILM_PANES_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/filmpanesart)
add_custom_command(
  OUTPUT ${KORV_FILM_PANES_ART_DIR}/Recording.gif
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORV_FILM_PANES_ART_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_recordingart>
          ${KORV_FILM_PANES_ART_DIR}/Recording.gif
  DEPENDS korv_recordingart
  COMMENT "Drawing the recording picture of the film's subtitle pane"
  VERBATIM)
add_custom_target(korv_film_panes_art ALL DEPENDS ${KORV_FILM_PANES_ART_DIR}/Recording.gif)
set_source_files_properties(${KORV_FILM_PANES_ART_DIR}/Recording.gif PROPERTIES GENERATED TRUE)
qt_add_resources(korv_film_panes_pages "korv_film_panes_art"
  PREFIX "/pages"
  BASE ${KORV_FILM_PANES_ART_DIR}
  FILES ${KORV_FILM_PANES_ART_DIR}/Recording.gif)
add_dependencies(korv_film_panes_pages korv_film_panes_art)

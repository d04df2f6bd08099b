# The film page's button art, drawn into the built skins once they exist.
add_executable(korv_filmpageart ${CMAKE_CURRENT_LIST_DIR}/filmpageart.cpp)
korv_target_defaults(korv_filmpageart)
target_link_libraries(korv_filmpageart PRIVATE Qt6::Gui)
add_custom_command(
  OUTPUT ${KORV_APP_DIR}/Skin/Common/ListMode_RepeatAll.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_filmpageart> ${KORV_APP_DIR}/Skin
  DEPENDS korv_filmpageart ${KORV_APP_DIR}/Skin/Skin.xml
  COMMENT "Drawing the film page's buttons into the skins"
  VERBATIM)
add_custom_target(korv_film_page_art ALL DEPENDS ${KORV_APP_DIR}/Skin/Common/ListMode_RepeatAll.png)
add_dependencies(korv_film_page_art korv_skin_art)

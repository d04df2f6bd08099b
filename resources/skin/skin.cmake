# Skin art of the application folder, drawn at build time: nothing binary is kept
# in the sources.
add_executable(korv_skingen
  ${CMAKE_CURRENT_LIST_DIR}/skingen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinpainter.cpp)
target_compile_options(korv_skingen PRIVATE -Wall -Wextra)
target_link_libraries(korv_skingen PRIVATE Qt6::Gui)

set(KORV_SKIN_DIR ${KORV_APP_DIR}/Skin)
add_custom_command(
  OUTPUT ${KORV_SKIN_DIR}/Skin.xml
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_skingen> ${KORV_SKIN_DIR}
  DEPENDS korv_skingen
  COMMENT "Drawing the skin art into ${KORV_SKIN_DIR}"
  VERBATIM)
add_custom_target(korv_skin_art ALL DEPENDS ${KORV_SKIN_DIR}/Skin.xml)

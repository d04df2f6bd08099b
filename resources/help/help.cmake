# The help pages of the application folder: Help/Html/... opened at a topic path by
# the help window. The sources are copied as they stand whenever one changes.
file(GLOB_RECURSE KORV_HELP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/Html/*.html ${CMAKE_CURRENT_LIST_DIR}/Html/*.css)
set(KORV_HELP_STAMP ${CMAKE_CURRENT_BINARY_DIR}/help_pages.stamp)
add_custom_command(
  OUTPUT ${KORV_HELP_STAMP}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${KORV_APP_DIR}/Help
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/Html ${KORV_APP_DIR}/Help/Html
  COMMAND ${CMAKE_COMMAND} -E touch ${KORV_HELP_STAMP}
  DEPENDS ${KORV_HELP_SOURCES}
  COMMENT "Copying the help pages into ${KORV_APP_DIR}/Help"
  VERBATIM)
add_custom_target(korv_help_pages ALL DEPENDS ${KORV_HELP_STAMP})

# Pages and dialog templates of the lesson download programs. The loading page is a
# file of the application folder's common skin folder, where the list dialog opens it.
add_library(korv_sonvault_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/sonvaultdialogs.cpp)
korv_target_defaults(korv_sonvault_pages)
target_link_libraries(korv_sonvault_pages PUBLIC korv_platform korv_uikit_pages)
qt_add_resources(korv_sonvault_pages "korv_sonvault_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/Sonvault.html
        ${CMAKE_CURRENT_LIST_DIR}/Pagevault.html
        ${CMAKE_CURRENT_LIST_DIR}/Vault.css)

add_custom_command(
  OUTPUT ${KORV_APP_DIR}/Skin/Common/loading.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORV_APP_DIR}/Skin/Common
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/loading.html ${KORV_APP_DIR}/Skin/Common/loading.html
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/loading.html
  VERBATIM)
add_custom_target(korv_sonvault_loading ALL DEPENDS ${KORV_APP_DIR}/Skin/Common/loading.html)
add_dependencies(korv_sonvault_pages korv_sonvault_loading)

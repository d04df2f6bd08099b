# Pages of the UI kit, served to the HTML host as res://<program>/<page>, and the
# templates of the kit's own dialogs.
add_library(korv_uikit_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/uikitdialogs.cpp)
korv_target_defaults(korv_uikit_pages)
target_link_libraries(korv_uikit_pages PUBLIC korv_platform)
qt_add_resources(korv_uikit_pages "korv_uikit_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/DownloadStatus.html)

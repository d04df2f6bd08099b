# Pages of the UI kit, served to the HTML host as res://<program>/<page>.
add_library(korv_uikit_pages STATIC)
korv_target_defaults(korv_uikit_pages)
qt_add_resources(korv_uikit_pages "korv_uikit_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/DownloadStatus.html)

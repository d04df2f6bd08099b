# The import tool's dialog template; its status page is the UI kit's.
add_library(korv_ingestra_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/ingestradialogs.cpp)
korv_target_defaults(korv_ingestra_pages)
target_link_libraries(korv_ingestra_pages PUBLIC korv_platform korv_uikit_pages)

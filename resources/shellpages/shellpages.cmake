# Pages and dialog templates of the upgrade check, the about box and record sharing.
add_library(korv_shellpages_upgrade STATIC ${CMAKE_CURRENT_LIST_DIR}/upgradedialogs.cpp)
korv_target_defaults(korv_shellpages_upgrade)
target_link_libraries(korv_shellpages_upgrade PUBLIC korv_platform)
qt_add_resources(korv_shellpages_upgrade "korv_shellpages_upgrade"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/UpgradeLog.html)

find_package(PkgConfig REQUIRED)
pkg_check_modules(KORV_LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)

target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/upgradeversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradedescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradeverifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradesettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradeinstaller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradecheck.cpp)
target_link_libraries(korv_shell PUBLIC PkgConfig::KORV_LIBCRYPTO)

target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recordshareexport.cpp)

target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aboutdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradelogdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgradeprompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordsharedlg.cpp)
target_link_libraries(korv_shell PUBLIC korv_shellpages_upgrade)

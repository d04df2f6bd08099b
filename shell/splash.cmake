pkg_check_modules(KORV_ALSA REQUIRED IMPORTED_TARGET alsa)
target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/splashwnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volumecontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volumealsamixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volumestate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/volumeslider.cpp)
target_link_libraries(korv_shell PRIVATE PkgConfig::KORV_ALSA)

pkg_check_modules(KORV_CURL REQUIRED IMPORTED_TARGET libcurl)
target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bscallback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/urldownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadworker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloaddialog.cpp)
target_link_libraries(korv_uikit PUBLIC Qt6::Widgets PRIVATE PkgConfig::KORV_CURL)

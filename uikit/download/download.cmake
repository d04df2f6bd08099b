pkg_check_modules(KORV_CURL REQUIRED IMPORTED_TARGET libcurl)
target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bscallback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/urldownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curllibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadworker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloaddialog.cpp)
# libcurl is loaded on first use (curllibrary.cpp): only its headers are needed here.
target_include_directories(korv_uikit PRIVATE ${KORV_CURL_INCLUDE_DIRS})
target_link_libraries(korv_uikit PUBLIC Qt6::Widgets PRIVATE ${CMAKE_DL_LIBS})

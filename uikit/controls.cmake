target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/folderutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imageslider.cpp)

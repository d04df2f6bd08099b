target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/folderutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imageslider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ownerdrawbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/basetabctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entabctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flatcombo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flatedit.cpp)

target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skinsettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controlbase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imagebutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinimage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbarbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controlhost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skindialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framedrag.cpp)
target_link_libraries(korv_uikit PUBLIC Qt6::Widgets)

# The HTML host control on Qt WebEngine.
target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/htmlctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlexternal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlobjecthost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlschemes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlscripts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minidialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloaddlg.cpp)
target_link_libraries(korv_uikit PUBLIC Qt6::WebEngineWidgets Qt6::Quick Qt6::WebChannel Qt6::PrintSupport)
target_link_libraries(korv_uikit PUBLIC korv_uikit_pages)

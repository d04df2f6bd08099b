# The HTML host control. The web engine itself is reached through the engine
# library, loaded when the first page view is made (htmlbrowser.h).
target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/htmlctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlengineloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlexternal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlobjecthost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlschemes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlscripts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minidialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloaddlg.cpp)
target_link_libraries(korv_uikit PUBLIC Qt6::PrintSupport ${CMAKE_DL_LIBS})
target_link_libraries(korv_uikit PUBLIC korv_uikit_pages)

add_library(korv_htmlengine SHARED
  ${CMAKE_CURRENT_LIST_DIR}/engine/htmlengine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/htmlpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine/htmlview.cpp)
korv_target_defaults(korv_htmlengine)
target_link_libraries(korv_htmlengine PRIVATE Qt6::WebEngineWidgets Qt6::Quick Qt6::WebChannel Qt6::PrintSupport)
set_target_properties(korv_htmlengine PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  LIBRARY_OUTPUT_DIRECTORY ${KORV_APP_DIR})
# Whatever shows a page (the program, its tools, the controls, the tests) finds the
# engine library in the program's folder.
add_dependencies(korv_uikit korv_htmlengine)
target_link_options(korv_uikit INTERFACE "LINKER:-rpath,${KORV_APP_DIR}")

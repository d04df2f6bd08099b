target_sources(korv_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogtemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commondialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qttranslations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screencolormap.cpp)
target_link_libraries(korv_platform PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_link_libraries(korv_platform PRIVATE xcb)

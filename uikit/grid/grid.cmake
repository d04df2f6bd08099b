target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/listgridctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inplaceedit.cpp)

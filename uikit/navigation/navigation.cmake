target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/outlookbarctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splitterwndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propertypageex2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treectrlex.cpp)

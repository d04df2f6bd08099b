# The help window and the opening of web addresses, shared by the program and the
# controls that offer help.
target_sources(korv_uikit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/helpwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/webaddress.cpp)

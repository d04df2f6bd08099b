# The home page, the skin chooser and the help window.
target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/homepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinchooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinchooserlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/webaddress.cpp)
target_link_libraries(korv_shell PUBLIC korv_homepages)

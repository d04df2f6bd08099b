# The home page and the skin chooser.
target_sources(korv_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/homepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinchooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinchooserlist.cpp)
target_link_libraries(korv_shell PUBLIC korv_homepages)

# The listening page: category bar, lesson tree, subtitle look-up.
add_library(korv_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/typebar/audiotypectrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/audiolistctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/lessonpaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel/lyriclookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel/audiopanelhtml.cpp)
korv_target_defaults(korv_audio)
target_link_libraries(korv_audio PUBLIC korv_uikit korv_common)

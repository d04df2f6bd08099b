# Files, folders, settings, processes and windows.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filehelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/categoryfolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encodefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/processhelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowhelpers.cpp)

# The host side of the controls: calls by dispatch id.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/controlwrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voxtrelctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lexidrumwrapctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pocketunectrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vidronactrl.cpp)

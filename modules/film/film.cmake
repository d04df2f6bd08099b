# The film page with its play list and line practice.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/list/medialistctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list/addmediafolderdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice/keylinetracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page/mediamainpage.cpp)

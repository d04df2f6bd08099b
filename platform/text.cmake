target_sources(korv_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gbk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strutil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fileio.cpp)

target_sources(korv_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile.cpp)

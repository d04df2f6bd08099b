target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recitesettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recitesteps.cpp)

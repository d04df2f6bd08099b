target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recitesettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recitesteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recitelyricctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recitesetdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recitedlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reciteentry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voxtrelrecitespeech.cpp
  ${PROJECT_SOURCE_DIR}/resources/vocabulary/recite/recitedialogs.cpp)
target_link_libraries(korv_vocabulary PUBLIC korv_uikit)

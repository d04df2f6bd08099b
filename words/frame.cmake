# The word module's frame: the main page with its bar and sub-pages, the learning steps,
# the review schedule and page, and the word time record.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/wordmainpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainpage/wordsubpages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps/wordrandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps/wordsteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps/wordtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/review/reviewschedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/review/wordreviewpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timerecord/wordtimerecorddlg.cpp)
target_link_libraries(korv_words PUBLIC korv_uikit korv_vocabulary korv_words_pages)

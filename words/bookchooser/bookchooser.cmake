# The word book chooser: its dialog, the lesson, topic and new-word pages, and the
# word table they share.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/choosertexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chooserpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectbookdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectlessonpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectnewwordpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectwordtypepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/topictable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordlisthtml.cpp
  ${PROJECT_SOURCE_DIR}/resources/words/bookchooser/bookchooserdialogs.cpp)
target_link_libraries(korv_words PUBLIC korv_ownbooks)

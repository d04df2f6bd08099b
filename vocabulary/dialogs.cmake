# The dictionary window, the word pop-up, the new-word book dialogs and the look-up
# helpers they share with the word learning pages.
target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/wordlookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entryhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vocabularyservices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionarydlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/huacidlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/addnewworddlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newworddlg.cpp)
target_link_libraries(korv_vocabulary PUBLIC korv_uikit korv_vocabulary_pages)

# The dictionary window, the word pop-up, the new-word book dialogs and the look-up
# helpers they share with the word learning pages.
target_sources(korv_vocabulary PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lookup/wordlookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup/entryhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services/vocabularyservices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary/dictionarydlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/huacidlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newwordbook/addnewworddlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newwordbook/newworddlg.cpp)
target_link_libraries(korv_vocabulary PUBLIC korv_uikit korv_vocabulary_pages)

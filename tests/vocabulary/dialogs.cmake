# The look-up helpers, and the dictionary window, word pop-up and new-word book with
# their real pages in a real view.
korv_add_test(vocabulary_lookup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookup/wordlookup_test.cpp
  LIBS korv_vocabulary korv_dictwriter korv_test_support
  LABELS unit)

korv_add_test(vocabulary_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictionary/dictionarydlg_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/popup/huacidlg_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/newwordbook/newworddlg_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/newwordbook/addnewworddlg_test.cpp
  LIBS korv_vocabulary korv_dictwriter korv_test_support Qt6::Test
  LABELS web
  MAIN none)

korv_add_test(vocabulary_korvane_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/korvane_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictionary/korvanedictionary_test.cpp
  LIBS korv_shell korv_dictwriter korv_test_support Qt6::Test
  LABELS gui
  MAIN none)
add_dependencies(vocabulary_korvane_tests korv_skin_art korv_dicts Lexidrum)

korv_add_test(words_ownbooks_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/booknames_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/booktableimport_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ownbooksdialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/modifywordlessondlg_test.cpp
  LIBS korv_ownbooks korv_dictwriter korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)

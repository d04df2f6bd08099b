korv_add_test(vocabulary_recite_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recitesteps_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recitesettings_test.cpp
  LIBS korv_vocabulary korv_test_support
  LABELS unit)
korv_add_test(vocabulary_recite_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recitewindow_test.cpp
  LIBS korv_vocabulary korv_test_support
  LABELS gui
  MAIN gui)

korv_add_test(uikit_folderutil_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/folderutil_test.cpp
  LIBS korv_uikit korv_test_support
  LABELS unit
  MAIN none)

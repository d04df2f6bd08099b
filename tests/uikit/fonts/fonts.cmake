korv_add_test(subtitlefont_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/subtitlefont_test.cpp
  LIBS korv_subtitlefont korv_test_support
  LABELS unit)

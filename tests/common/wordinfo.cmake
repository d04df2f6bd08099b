korv_add_test(common_wordinfo_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wordinfo_test.cpp
  LIBS korv_common
  LABELS unit
  MAIN none)

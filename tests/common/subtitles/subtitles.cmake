korv_add_test(common_subtitles_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stdiofileex_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/medialyricfile_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lrcwriter_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

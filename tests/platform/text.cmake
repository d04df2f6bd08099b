korv_add_test(platform_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gbk_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/strutil_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/fileio_test.cpp
  LIBS korv_platform korv_test_support
  LABELS unit)

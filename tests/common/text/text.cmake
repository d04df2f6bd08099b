korv_add_test(common_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scrambler_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/texthelpers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/traditional_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gb18030_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

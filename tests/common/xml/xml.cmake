korv_add_test(common_xml_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmldoc_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/xmldoc_encoding_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

korv_add_test(words_stores_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/knewwordstore_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/worderrorstore_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordrecordstore_test.cpp
  LIBS korv_words korv_test_support
  LABELS unit)

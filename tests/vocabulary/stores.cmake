korv_add_test(vocabulary_stores_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/newwordstore_test.cpp
  LIBS korv_vocabulary korv_words korv_test_support
  LABELS unit)

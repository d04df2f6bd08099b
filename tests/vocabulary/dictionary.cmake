korv_add_test(vocabulary_dictionary_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictionaryindex_test.cpp
  LIBS korv_vocabulary korv_dictwriter korv_test_support
  LABELS unit)

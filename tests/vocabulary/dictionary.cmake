korv_add_test(vocabulary_dictionary_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictionaryindex_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictdata_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictsources_test.cpp
  LIBS korv_vocabulary korv_dictwriter korv_dictdata korv_test_support
  LABELS unit)
# The bundled dictionaries are checked where the build puts them.
add_dependencies(vocabulary_dictionary_tests korv_dicts)

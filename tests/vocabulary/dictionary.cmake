korv_add_test(vocabulary_dictionary_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictionaryindex_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictdata_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dictsources_test.cpp
  LIBS korv_vocabulary korv_dictwriter korv_dictdata korv_test_support Qt6::Core
  LABELS unit)
target_compile_definitions(vocabulary_dictionary_tests PRIVATE
  KORV_IRREGULAR_FORMS="${PROJECT_SOURCE_DIR}/resources/dicts/irregularforms.txt"
  KORV_FOLDED_FORMS="${PROJECT_SOURCE_DIR}/resources/wordbooks/inflections.txt"
  KORV_DICTGEN="$<TARGET_FILE:korv_dictgen>"
  KORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The bundled dictionaries are checked where the build puts them, the most used
# words taken from the bundled word books.
add_dependencies(vocabulary_dictionary_tests korv_dicts korv_wordbooks)

korv_add_test(common_lessons_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/readlesson_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/spokenlesson_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/wordlesson_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/wordmaps_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/csvtable_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

korv_add_test(common_wordinfo_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wordinfo_test.cpp
  LIBS korv_common
  LABELS unit
  MAIN none)

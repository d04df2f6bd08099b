korv_add_test(common_utils_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scrambler_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/texthelpers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/filehelpers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/traditional_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/encodefile_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

korv_add_test(common_utils_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/windowhelpers_test.cpp
  LIBS korv_common korv_test_support
  LABELS gui
  MAIN gui)

korv_add_test(common_system_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filehelpers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/encodefile_test.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

korv_add_test(common_system_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/windowhelpers_test.cpp
  LIBS korv_common korv_test_support
  LABELS gui
  MAIN gui)

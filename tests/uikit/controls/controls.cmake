korv_add_test(uikit_folderutil_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/folderutil_test.cpp
  LIBS korv_uikit korv_test_support
  LABELS unit
  MAIN none)

korv_add_test(uikit_controls_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/slider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ownerdraw_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)

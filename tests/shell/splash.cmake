korv_add_test(shell_volume_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/volume_test.cpp
  LIBS korv_shell korv_test_support
  LABELS unit
  MAIN core)

korv_add_test(shell_splash_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/splash_test.cpp
  LIBS korv_shell korv_test_support
  LABELS gui
  MAIN gui)

korv_add_test(shell_upgrade_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/upgrade_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recordshare_test.cpp
  LIBS korv_shell korv_test_support
  LABELS unit net
  MAIN core)

korv_add_test(shell_recordshare_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recordsharedlg_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)

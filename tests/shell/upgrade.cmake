korv_add_test(shell_upgrade_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/uikit/httpserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/upgrade_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recordshare_test.cpp
  LIBS korv_shell korv_test_support
  LABELS unit net
  MAIN core)

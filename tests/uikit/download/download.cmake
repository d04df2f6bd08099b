korv_add_test(uikit_download_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bscallback_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/urldownloader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadqueue_test.cpp
  LIBS korv_uikit korv_test_support
  LABELS unit net
  MAIN core)

korv_add_test(uikit_downloaddialog_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloaddialog_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui net
  MAIN gui)

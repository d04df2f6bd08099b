korv_add_test(ingestra_install_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/packageinstaller_test.cpp
  LIBS korv_ingestra korv_test_zip
  LABELS unit
  MAIN core)

korv_add_test(ingestra_run_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/uikit/html/html_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ingestradlg_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
  LIBS korv_ingestra korv_test_zip Qt6::Test
  LABELS gui web net
  MAIN none)
add_dependencies(ingestra_run_tests Ingestra)

add_library(korv_sonvault_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/lessonfixtures.cpp)
korv_target_defaults(korv_sonvault_fixtures)
target_include_directories(korv_sonvault_fixtures PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(korv_sonvault_fixtures PRIVATE KORV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
target_link_libraries(korv_sonvault_fixtures PUBLIC korv_common korv_test_zip Qt6::Gui)

korv_add_test(sonvault_model_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lessonlist_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lessoninstall_test.cpp
  LIBS korv_sonvault korv_sonvault_fixtures
  LABELS unit
  MAIN core)

korv_add_test(sonvault_run_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/uikit/html/html_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vaultrun_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/stubmainwindow.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
  LIBS korv_sonvault korv_sonvault_fixtures Qt6::Test
  LABELS gui web net
  MAIN none)
add_dependencies(sonvault_run_tests Sonvault Pagevault korv_skin_art korv_sonvault_loading)

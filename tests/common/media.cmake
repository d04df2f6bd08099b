pkg_check_modules(KORV_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(KORV_TEST_MINIZIP REQUIRED IMPORTED_TARGET minizip)

korv_add_test(common_media_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavefile_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mp3encoder_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/zipextractor_test.cpp
  LIBS korv_common korv_test_support PkgConfig::KORV_TEST_MPG123 PkgConfig::KORV_TEST_MINIZIP
  LABELS unit)

# The same work driving a real progress bar from a worker thread.
korv_add_test(common_media_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/progressctrl_test.cpp
  LIBS korv_common korv_test_support PkgConfig::KORV_TEST_MINIZIP
  LABELS gui
  MAIN gui)

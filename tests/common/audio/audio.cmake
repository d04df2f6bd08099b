pkg_check_modules(KORV_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)

korv_add_test(common_audio_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavefile_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mp3encoder_test.cpp
  LIBS korv_common korv_test_support PkgConfig::KORV_TEST_MPG123
  LABELS unit)

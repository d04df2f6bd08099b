if(NOT TARGET PkgConfig::KORV_TEST_MINIZIP)
  pkg_check_modules(KORV_TEST_MINIZIP REQUIRED IMPORTED_TARGET minizip)
endif()

korv_add_test(common_zip_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zipextractor_test.cpp
  LIBS korv_common korv_test_zip
  LABELS unit)

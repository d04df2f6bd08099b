if(NOT TARGET PkgConfig::KORV_TEST_MINIZIP)
  pkg_check_modules(KORV_TEST_MINIZIP REQUIRED IMPORTED_TARGET minizip)
endif()

# Joining and unpacking driving a real progress bar from a worker thread.
korv_add_test(common_progress_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/progressctrl_test.cpp
  LIBS korv_common korv_test_support PkgConfig::KORV_TEST_MINIZIP
  LABELS gui
  MAIN gui)

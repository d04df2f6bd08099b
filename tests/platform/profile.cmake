korv_add_test(platform_profile_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/safenames_test.cpp
  LIBS korv_platform korv_test_support
  LABELS unit)

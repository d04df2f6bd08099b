# The recorder against a real sound server that each test starts for itself. Each
# test runs in a process of its own (ctest), as Qt connects to a sound server once
# per process.
korv_add_test(platform_soundrecorder_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/soundrecorder_test.cpp
  LIBS korv_soundrecorder korv_test_soundserver
  LABELS unit)

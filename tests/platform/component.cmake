# A control library built only for tests, kept out of the application folder.
korv_add_control(korv_testcontrol
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testcontrol/testcontrol.cpp
  LIBS korv_platform Qt6::Widgets
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/ocx)

korv_add_test(platform_dispatch_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/variant_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dispatch_test.cpp
  LIBS korv_platform
  LABELS unit)

korv_add_test(platform_component_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/component_test.cpp
  LIBS korv_platform korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)
add_dependencies(platform_component_tests korv_testcontrol)
target_compile_definitions(platform_component_tests PRIVATE
  KORV_TESTCONTROL_PATH="$<TARGET_FILE:korv_testcontrol>")

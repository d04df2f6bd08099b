# Stands in for the four wrapped controls; kept out of the application folder.
korv_add_control(korv_fakewrapped
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fakewrapped/fakewrapped.cpp
  LIBS korv_platform Qt6::Widgets
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/ocx)

korv_add_test(common_wrappers_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wrappers_test.cpp
  LIBS korv_common korv_test_support
  LABELS gui
  MAIN gui)
add_dependencies(common_wrappers_tests korv_fakewrapped)
target_compile_definitions(common_wrappers_tests PRIVATE
  KORV_FAKEWRAPPED_PATH="$<TARGET_FILE:korv_fakewrapped>")

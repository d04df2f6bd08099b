add_executable(korv_process_helper ${CMAKE_CURRENT_LIST_DIR}/processhelper.cpp)
korv_target_defaults(korv_process_helper)
target_link_libraries(korv_process_helper PRIVATE korv_platform)

korv_add_test(platform_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/process_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ipc_test.cpp
  LIBS korv_platform korv_test_support
  LABELS unit)
add_dependencies(platform_process_tests korv_process_helper)
target_compile_definitions(platform_process_tests PRIVATE
  KORV_PROCESS_HELPER="$<TARGET_FILE:korv_process_helper>")

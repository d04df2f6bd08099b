add_executable(grid_bench ${CMAKE_CURRENT_LIST_DIR}/grid_bench.cpp)
korv_target_defaults(grid_bench)
target_link_libraries(grid_bench PRIVATE korv_uikit)

add_executable(wave_bench ${CMAKE_CURRENT_LIST_DIR}/wave_bench.cpp)
korv_target_defaults(wave_bench)
target_link_libraries(wave_bench PRIVATE korv_undulon)

add_executable(mp3_bench ${CMAKE_CURRENT_LIST_DIR}/mp3_bench.cpp)
korv_target_defaults(mp3_bench)
target_link_libraries(mp3_bench PRIVATE korv_common)

add_executable(lyric_bench ${CMAKE_CURRENT_LIST_DIR}/lyric_bench.cpp)
korv_target_defaults(lyric_bench)
target_link_libraries(lyric_bench PRIVATE korv_audio)

add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
korv_target_defaults(store_bench)
target_link_libraries(store_bench PRIVATE korv_words)

add_executable(html_bench ${CMAKE_CURRENT_LIST_DIR}/html_bench.cpp)
korv_target_defaults(html_bench)
target_link_libraries(html_bench PRIVATE korv_uikit)

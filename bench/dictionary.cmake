add_executable(dict_bench ${CMAKE_CURRENT_LIST_DIR}/dict_bench.cpp)
korv_target_defaults(dict_bench)
target_link_libraries(dict_bench PRIVATE korv_vocabulary korv_dictwriter korv_lexidrum Qt6::Widgets)
target_compile_definitions(dict_bench PRIVATE KORV_APP_DIR="${KORV_APP_DIR}")

# Dialog templates of the word-list control library.
add_library(korv_lexidrum_res STATIC ${CMAKE_CURRENT_LIST_DIR}/lexidrumdialogs.cpp)
korv_target_defaults(korv_lexidrum_res)
target_link_libraries(korv_lexidrum_res PUBLIC korv_platform)

# Dialog templates of the word picture control library.
add_library(korv_glyphora_res STATIC ${CMAKE_CURRENT_LIST_DIR}/glyphoradialogs.cpp)
korv_target_defaults(korv_glyphora_res)
target_link_libraries(korv_glyphora_res PUBLIC korv_platform)

# Dialog templates of the home page and the skin chooser.
add_library(korv_homepages STATIC ${CMAKE_CURRENT_LIST_DIR}/homedialogs.cpp)
korv_target_defaults(korv_homepages)
target_link_libraries(korv_homepages PUBLIC korv_platform)

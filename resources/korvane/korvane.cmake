# Dialog templates of Korvane's main window and its pages.
add_library(korv_korvane_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/korvanedialogs.cpp)
korv_target_defaults(korv_korvane_pages)
target_link_libraries(korv_korvane_pages PUBLIC korv_platform)

add_executable(mp3_bench ${CMAKE_CURRENT_LIST_DIR}/mp3_bench.cpp)
korv_target_defaults(mp3_bench)
target_link_libraries(mp3_bench PRIVATE korv_common)

# Opening and seeking a film through CVidrona against gst-launch-1.0 on the same file.
add_executable(media_bench ${CMAKE_CURRENT_LIST_DIR}/media_bench.cpp ${PROJECT_SOURCE_DIR}/tests/support/testmedia.cpp)
korv_target_defaults(media_bench)
target_include_directories(media_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(media_bench PRIVATE korv_playback)

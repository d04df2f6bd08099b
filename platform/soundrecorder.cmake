# Sound recording, kept apart from the rest of the platform layer so that only the
# programs that record link Qt Multimedia for it.
add_library(korv_soundrecorder STATIC ${CMAKE_CURRENT_LIST_DIR}/soundrecorder.cpp)
korv_target_defaults(korv_soundrecorder)
target_link_libraries(korv_soundrecorder PUBLIC korv_platform Qt6::Multimedia)

# The font records of "Font.ini" and their font dialog, shared by the film, reading
# and audio pages and the media player control; a library of its own that needs only
# the platform layer.
korv_add_library(korv_subtitlefont)
target_sources(korv_subtitlefont PRIVATE ${CMAKE_CURRENT_LIST_DIR}/subtitlefont.cpp)
target_link_libraries(korv_subtitlefont PUBLIC korv_platform)

# Text files in any encoding, and the subtitle and lyric formats read from them.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/stdiofileex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/medialyricfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/medialyricfile_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subtitlefilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lrcwriter.cpp)

# Progress of long work on a worker thread, shown by a progress bar.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/progressctrlposter.cpp)

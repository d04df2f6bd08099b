target_sources(korv_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipc.cpp)
target_link_libraries(korv_platform PUBLIC Qt6::Network)

include(${CMAKE_CURRENT_LIST_DIR}/ingestra/ingestra.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sonvault/sonvault.cmake)

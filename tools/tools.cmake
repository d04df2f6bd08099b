include(${CMAKE_CURRENT_LIST_DIR}/ingestra/ingestra.cmake)

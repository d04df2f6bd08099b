pkg_check_modules(KORV_MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(ZLIB REQUIRED)

target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zipextractor.cpp)
target_link_libraries(korv_common PRIVATE PkgConfig::KORV_MINIZIP ZLIB::ZLIB)

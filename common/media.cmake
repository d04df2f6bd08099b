pkg_check_modules(KORV_MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(ZLIB REQUIRED)

target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/waveformat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcmconverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavejoin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mp3encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zipextractor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progressctrlposter.cpp)
target_link_libraries(korv_common PRIVATE PkgConfig::KORV_MINIZIP ZLIB::ZLIB ${CMAKE_DL_LIBS})

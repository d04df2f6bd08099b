target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/scrambler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texthelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/traditional.cpp)

# Simplified and Traditional Chinese conversion for users in Taiwan, Hong Kong and Macao.
if(NOT TARGET PkgConfig::KORV_OPENCC)
  pkg_check_modules(KORV_OPENCC REQUIRED IMPORTED_TARGET opencc)
endif()
target_link_libraries(korv_common PRIVATE PkgConfig::KORV_OPENCC)

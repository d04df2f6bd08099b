# The import tool: downloads and installs the speech and word-picture packages.
add_library(korv_ingestra STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ingestraapp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ingestradlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packageinstaller.cpp)
korv_target_defaults(korv_ingestra)
target_link_libraries(korv_ingestra PUBLIC korv_uikit korv_common korv_ingestra_pages)

korv_add_program(Ingestra
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  LIBS korv_ingestra)

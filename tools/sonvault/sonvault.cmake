# The lesson download programs: Sonvault (audio lessons) and Pagevault (reading
# lessons) are built from these sources; each program is only its main().
add_library(korv_sonvault STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vaultprogram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadfolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/categorylist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lessonlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lessoninstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sonvaultapp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sonvaultdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sonvaultlistdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadlessondlg.cpp)
korv_target_defaults(korv_sonvault)
target_link_libraries(korv_sonvault PUBLIC korv_uikit korv_common korv_sonvault_pages)

korv_add_program(Sonvault
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  LIBS korv_sonvault)
korv_add_program(Pagevault
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../pagevault/main.cpp
  LIBS korv_sonvault)

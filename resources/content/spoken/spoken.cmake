# The spoken lessons that come with the program, written at build time from the
# reviewed tables of this folder through the program's own lesson writer.
korv_add_library(korv_spokencontent)
target_sources(korv_spokencontent PRIVATE ${CMAKE_CURRENT_LIST_DIR}/spokentable.cpp)
target_link_libraries(korv_spokencontent PUBLIC korv_common)
add_executable(korv_spokenlessongen ${CMAKE_CURRENT_LIST_DIR}/spokenlessongen.cpp)
korv_target_defaults(korv_spokenlessongen)
target_link_libraries(korv_spokenlessongen PRIVATE korv_spokencontent)

set(KORV_SPOKEN_DIR ${KORV_APP_DIR}/Spoken)
set(KORV_SPOKEN_BOOKS
  ${CMAKE_CURRENT_LIST_DIR}/introductions.txt
  ${CMAKE_CURRENT_LIST_DIR}/directions.txt
  ${CMAKE_CURRENT_LIST_DIR}/everyday.txt)
add_custom_command(
  OUTPUT ${KORV_SPOKEN_DIR}/SpokenList.xml
  COMMAND korv_spokenlessongen --out ${KORV_SPOKEN_DIR}
          --catalogue ${CMAKE_CURRENT_LIST_DIR}/SpokenList.txt ${KORV_SPOKEN_BOOKS}
  DEPENDS korv_spokenlessongen ${CMAKE_CURRENT_LIST_DIR}/SpokenList.txt ${KORV_SPOKEN_BOOKS}
  COMMENT "Building the spoken lessons"
  VERBATIM)
add_custom_target(korv_spoken_lessons ALL DEPENDS ${KORV_SPOKEN_DIR}/SpokenList.xml)

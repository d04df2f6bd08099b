# The reading lessons that come with the program, written at build time from the
# reviewed tables of this folder through the program's own lesson writer.
korv_add_library(korv_readingcontent)
target_sources(korv_readingcontent PRIVATE ${CMAKE_CURRENT_LIST_DIR}/readingtable.cpp)
target_link_libraries(korv_readingcontent PUBLIC korv_common)
add_executable(korv_readinglessongen ${CMAKE_CURRENT_LIST_DIR}/readinglessongen.cpp)
korv_target_defaults(korv_readinglessongen)
target_link_libraries(korv_readinglessongen PRIVATE korv_readingcontent Qt6::Gui)

set(KORV_READ_DIR ${KORV_APP_DIR}/Read)
set(KORV_READING_TABLES
  ${CMAKE_CURRENT_LIST_DIR}/01.tsv
  ${CMAKE_CURRENT_LIST_DIR}/02.tsv
  ${CMAKE_CURRENT_LIST_DIR}/03.tsv
  ${CMAKE_CURRENT_LIST_DIR}/04.tsv
  ${CMAKE_CURRENT_LIST_DIR}/05.tsv
  ${CMAKE_CURRENT_LIST_DIR}/06.tsv)
add_custom_command(
  OUTPUT ${KORV_READ_DIR}/Download.lst
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_readinglessongen>
          --out ${KORV_READ_DIR} --categories ${CMAKE_CURRENT_LIST_DIR}/Categories.txt
          --article ${CMAKE_CURRENT_LIST_DIR}/02.tsv ${KORV_READING_TABLES}
  DEPENDS korv_readinglessongen ${CMAKE_CURRENT_LIST_DIR}/Categories.txt ${KORV_READING_TABLES}
  COMMENT "Building the reading lessons"
  VERBATIM)
add_custom_target(korv_reading_lessons ALL DEPENDS ${KORV_READ_DIR}/Download.lst)

# Pages, scripts, pictures and dialog templates of the reading module, served to the
# HTML host as res://<program>/<page>.
add_library(korv_read_pages STATIC
  ${CMAKE_CURRENT_LIST_DIR}/readdialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readrecorddialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readalouddialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readart.cpp)
korv_target_defaults(korv_read_pages)
target_link_libraries(korv_read_pages PUBLIC korv_platform korv_words_pages Qt6::Gui)
qt_add_resources(korv_read_pages "korv_read_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/Read.html
    ${CMAKE_CURRENT_LIST_DIR}/ReadRecordText.html
    ${CMAKE_CURRENT_LIST_DIR}/Pocketune.js)

add_executable(korv_readart ${CMAKE_CURRENT_LIST_DIR}/readartgen.cpp ${CMAKE_CURRENT_LIST_DIR}/readart.cpp)
korv_target_defaults(korv_readart)
target_link_libraries(korv_readart PRIVATE Qt6::Gui)
set(KORV_READART_DIR ${CMAKE_CURRENT_BINARY_DIR}/readart)
set(KORV_READART_FILES
  ${KORV_READART_DIR}/Speech_Stop.gif ${KORV_READART_DIR}/ShowChinese.gif
  ${KORV_READART_DIR}/HideChinese.gif ${KORV_READART_DIR}/ExportMp3.gif ${KORV_READART_DIR}/ListenRead.gif)
add_custom_command(
  OUTPUT ${KORV_READART_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_readart> ${KORV_READART_DIR}
  DEPENDS korv_readart
  COMMENT "Drawing the pictures of the reading page"
  VERBATIM)
add_custom_target(korv_read_art ALL DEPENDS ${KORV_READART_FILES})
set_source_files_properties(${KORV_READART_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(korv_read_pages "korv_read_art"
  PREFIX "/pages"
  BASE ${KORV_READART_DIR}
  FILES ${KORV_READART_FILES})
add_dependencies(korv_read_pages korv_read_art)

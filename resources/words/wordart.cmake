# Pictures of the word test pages, drawn at build time: the sheet's marks go into the
# pages' resources, the fill-in-letters panel into the skin's common folder.
add_executable(korv_wordart ${CMAKE_CURRENT_LIST_DIR}/wordart.cpp)
target_compile_options(korv_wordart PRIVATE -Wall -Wextra)
target_link_libraries(korv_wordart PRIVATE Qt6::Gui)

set(KORV_WORDART_PAGES ${CMAKE_CURRENT_BINARY_DIR}/wordart)
set(KORV_WORDART_FILES ${KORV_WORDART_PAGES}/Right.gif ${KORV_WORDART_PAGES}/Error.gif)
set(KORV_WORDART_COMMON ${KORV_APP_DIR}/Skin/Common/FillLetter.gif ${KORV_APP_DIR}/Skin/Common/Panel.png)
add_custom_command(
  OUTPUT ${KORV_WORDART_FILES} ${KORV_WORDART_COMMON}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_wordart>
          ${KORV_WORDART_PAGES} ${KORV_APP_DIR}/Skin/Common
  DEPENDS korv_wordart
  COMMENT "Drawing the pictures of the word test pages"
  VERBATIM)
add_custom_target(korv_word_art ALL DEPENDS ${KORV_WORDART_FILES} ${KORV_WORDART_COMMON})
set_source_files_properties(${KORV_WORDART_FILES} PROPERTIES GENERATED TRUE)
qt_add_resources(korv_words_pages "korv_word_art"
  PREFIX "/pages"
  BASE ${KORV_WORDART_PAGES}
  FILES ${KORV_WORDART_FILES})
add_dependencies(korv_words_pages korv_word_art)

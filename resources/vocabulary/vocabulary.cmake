# Pages, pictures and dialog templates of the dictionary window, the word pop-up and
# the new-word book. The pictures are drawn at build time: nothing binary is kept in
# the sources.
add_library(korv_vocabulary_art STATIC ${CMAKE_CURRENT_LIST_DIR}/vocabularyart.cpp)
korv_no_shared_pch(korv_vocabulary_art)
korv_target_defaults(korv_vocabulary_art)
target_link_libraries(korv_vocabulary_art PUBLIC Qt6::Gui)

add_executable(korv_vocabulary_artgen ${CMAKE_CURRENT_LIST_DIR}/vocabularyartgen.cpp)
korv_target_defaults(korv_vocabulary_artgen)
target_link_libraries(korv_vocabulary_artgen PRIVATE korv_vocabulary_art)

set(KORV_VOCABULARY_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/vocabulary_art)
set(KORV_VOCABULARY_PICTURES
  ${KORV_VOCABULARY_ART_DIR}/Speech.gif
  ${KORV_VOCABULARY_ART_DIR}/AddNewWord.jpg
  ${KORV_VOCABULARY_ART_DIR}/RemoveNewWord.jpg
  ${KORV_VOCABULARY_ART_DIR}/WordLevel1.gif
  ${KORV_VOCABULARY_ART_DIR}/WordLevel2.gif
  ${KORV_VOCABULARY_ART_DIR}/WordLevel3.gif
  ${KORV_VOCABULARY_ART_DIR}/WordLevel4.gif
  ${KORV_VOCABULARY_ART_DIR}/WordLevel5.gif)
add_custom_command(
  OUTPUT ${KORV_VOCABULARY_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:korv_vocabulary_artgen> ${KORV_VOCABULARY_ART_DIR}
  DEPENDS korv_vocabulary_artgen
  COMMENT "Drawing the dictionary pictures"
  VERBATIM)
set_source_files_properties(${KORV_VOCABULARY_PICTURES} PROPERTIES GENERATED TRUE)

add_library(korv_vocabulary_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/vocabularydialogs.cpp)
korv_target_defaults(korv_vocabulary_pages)
target_link_libraries(korv_vocabulary_pages PUBLIC korv_platform korv_vocabulary_art)
qt_add_resources(korv_vocabulary_pages "korv_vocabulary_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/Dictionary.html
        ${CMAKE_CURRENT_LIST_DIR}/HuaCi.html
        ${CMAKE_CURRENT_LIST_DIR}/NewWord.html
        ${CMAKE_CURRENT_LIST_DIR}/Pronunciation.html)
qt_add_resources(korv_vocabulary_pages "korv_vocabulary_pictures"
  PREFIX "/pages"
  BASE ${KORV_VOCABULARY_ART_DIR}
  FILES ${KORV_VOCABULARY_PICTURES})

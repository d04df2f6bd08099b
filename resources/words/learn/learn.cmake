# The learning pages' own pages and sounds. The sounds are drawn at build time by a
# small generator and served as resources like the pages.
qt_add_resources(korv_words_pages "korv_learn_pages"
  PREFIX "/pages"
  BASE ${CMAKE_CURRENT_LIST_DIR}/..
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/../LearnStatus.html
    ${CMAKE_CURRENT_LIST_DIR}/../FirstLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/../ExplainLearn.html
    ${CMAKE_CURRENT_LIST_DIR}/../LastWord.html
    ${CMAKE_CURRENT_LIST_DIR}/../Glyphora.js)

add_executable(korv_learnsoundgen ${CMAKE_CURRENT_LIST_DIR}/learnsoundgen.cpp)
target_compile_options(korv_learnsoundgen PRIVATE -Wall -Wextra)
set(KORV_LEARN_SOUND_DIR ${CMAKE_CURRENT_BINARY_DIR}/learnsounds)
set(KORV_LEARN_SOUNDS ${KORV_LEARN_SOUND_DIR}/193.wav ${KORV_LEARN_SOUND_DIR}/194.wav ${KORV_LEARN_SOUND_DIR}/195.wav)
add_custom_command(
  OUTPUT ${KORV_LEARN_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORV_LEARN_SOUND_DIR}
  COMMAND $<TARGET_FILE:korv_learnsoundgen> ${KORV_LEARN_SOUND_DIR}
  DEPENDS korv_learnsoundgen
  COMMENT "Making the sounds of the learning pages"
  VERBATIM)
qt_add_resources(korv_words_pages "korv_learn_sounds"
  PREFIX "/sounds"
  BASE ${KORV_LEARN_SOUND_DIR}
  FILES ${KORV_LEARN_SOUNDS})
target_sources(korv_words_pages PRIVATE ${CMAKE_CURRENT_LIST_DIR}/learndialogs.cpp)

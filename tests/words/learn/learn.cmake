# The learning status page, the first learning and explanation pages in real pages,
# and the same pages learnt through inside Korvane.
korv_add_test(words_learn_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/learnstatus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/firstlearn_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/explainlearn_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)

korv_add_test(words_learn_app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../app_main.cpp ${CMAKE_CURRENT_LIST_DIR}/learn_app_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)

foreach(target words_learn_tests words_learn_app_tests)
  add_dependencies(${target} Rondagram Glyphora)
  target_compile_definitions(${target} PRIVATE
    KORV_RONDAGRAM_PATH="$<TARGET_FILE:Rondagram>" KORV_GLYPHORA_PATH="$<TARGET_FILE:Glyphora>")
endforeach()
add_dependencies(words_learn_app_tests korv_skin_art korv_dicts korv_wordbooks korv_spoken_lessons Voxtrel)

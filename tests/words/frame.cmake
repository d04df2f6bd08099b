# The word module's frame: review schedule (no display), main page, learning steps,
# review page and time record (widgets and pages), and the word page inside Korvane.
korv_add_test(words_review_schedule_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reviewschedule_test.cpp
  LIBS korv_words
  LABELS unit)

korv_add_test(words_frame_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordmainpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordsteps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordreviewpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wordtimerecord_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)

korv_add_test(words_app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_main.cpp ${CMAKE_CURRENT_LIST_DIR}/wordpage_app_test.cpp
  LIBS korv_shell korv_stackora korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(words_app_tests korv_skin_art korv_dicts korv_spoken_lessons Stackora)

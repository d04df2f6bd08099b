# The spoken-dialogue module: its catalogue, content and player without windows, its
# pages in real HTML views, and the module inside Korvane.
korv_add_test(modules_spoken_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/spokencatalogue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogplayer_test.cpp
  LIBS korv_modules korv_spokencontent korv_test_support
  LABELS unit)
add_dependencies(modules_spoken_unit_tests korv_spoken_lessons)

korv_add_test(modules_spoken_page_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spokenpages_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_spoken_page_tests korv_spoken_lessons)

korv_add_test(modules_spoken_app_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spokenapp_test.cpp
  LIBS korv_shell korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(modules_spoken_app_tests korv_skin_art korv_dicts korv_spoken_lessons Voxtrel Undulon)

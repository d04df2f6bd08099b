# The spoken-dialogue module: its catalogue, content and player without windows, its
# pages in real HTML views, and the module inside Korvane.
korv_add_test(modules_spoken_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/spokencatalogue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogplayer_test.cpp
  LIBS korv_modules korv_spokencontent korv_test_support
  LABELS unit)
add_dependencies(modules_spoken_unit_tests korv_spoken_lessons)

# The film page: key-line repetition without a film, and the page in Korvane with
# films made at test time played by the real media player control.
korv_add_test(film_page_unit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/page/keylinetracker_test.cpp
  LIBS korv_modules korv_test_support
  LABELS unit)

korv_add_test(film_page_app_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page/filmpage_app_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page/filmpractice_app_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)
add_dependencies(film_page_app_tests korv_skin_art korv_film_page_art Vidrona)

# The play list and its add-folder dialog on a temporary application folder.
korv_add_test(film_list_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/list/medialistctrl_test.cpp
  LIBS korv_modules korv_test_support
  LABELS gui
  MAIN gui)

# Follow-reading into the subtitle pane's recorder, against a private sound server.
korv_add_test(film_page_follow_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page/filmfollow_app_test.cpp
  LIBS korv_shell korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web;audio"
  MAIN none)
add_dependencies(film_page_follow_tests korv_skin_art korv_film_page_art Vidrona Undulon)

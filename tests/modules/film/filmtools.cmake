# The film page's word pane, subtitle edit and time-shift dialogs and dictation test:
# their rules without windows, and the pane and dialogs on their real pages.
korv_add_test(film_tools_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/words/filmwords_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit/lyricedit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dictation/dictationtest_test.cpp
  LIBS korv_modules
  LABELS unit)

korv_add_test(film_tools_web_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/words/mediawordctrl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit/lyricdialogs_test.cpp
  LIBS korv_modules korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN web)
add_dependencies(film_tools_web_tests korv_dicts korv_skin_art)

# The dictation test is typed key by key into its page.
korv_add_test(film_dictation_web_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictation/mediaexaminedlg_test.cpp
  LIBS korv_modules korv_test_support Qt6::Test
  LABELS "gui;web;serial"
  MAIN web)
add_dependencies(film_dictation_web_tests korv_dicts korv_skin_art)

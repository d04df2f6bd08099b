# The word module's games and dictation pages: their state without windows (no
# display), then the real pages inside the word main page.
korv_add_test(words_games_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/linkwordboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typewordfield_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dictationdrill_test.cpp
  LIBS korv_words
  LABELS unit)

korv_add_test(words_games_page_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../frame_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linkwordpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typewordpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dictationpages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyphorasetdlg_test.cpp
  LIBS korv_words korv_test_support Qt6::Test
  LABELS "gui;web"
  MAIN none)

# The film page's two subtitle panes: their HTML and key-line files without windows,
# the panes in real HTML views beside a playing film, and the follow-reading recorder
# against a private sound server with the real waveform control.
korv_add_test(film_panes_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/panes/filmpanehtml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panes/keylinefile_test.cpp
  LIBS korv_modules korv_test_support
  LABELS unit)

korv_add_test(film_panes_web_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/panes/medialyricctrl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panes/mediaalllyricctrl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panes/filmpanes_screen_test.cpp
  LIBS korv_modules korv_playback korv_test_support
  LABELS web
  MAIN web)

korv_add_test(film_panes_recorder_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/panes/panerecorder_test.cpp
  LIBS korv_modules korv_test_support korv_test_soundserver
  LABELS "web;audio"
  MAIN web)
add_dependencies(film_panes_recorder_tests Undulon)
target_compile_definitions(film_panes_recorder_tests PRIVATE KORV_UNDULON_PATH="$<TARGET_FILE:Undulon>")

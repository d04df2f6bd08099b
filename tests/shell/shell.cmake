# The shell's layout rules, start-up and main window.
korv_add_test(shell_layout_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mainlayout_test.cpp
  LIBS korv_shell
  LABELS unit
  MAIN core)

korv_add_test(shell_main_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/testfolders_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/standarddialogs_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/skinchange_test.cpp
  LIBS korv_shell korv_test_support Qt6::Test
  LABELS gui
  MAIN none)
add_dependencies(shell_main_tests korv_skin_art korv_dicts korv_wordbooks korv_spoken_lessons)

# The lesson download programs joined to the main window. The test program carries
# the main program's name, in a folder of its own, so that it has the edition text
# the main window takes as its caption. It reads the other program's window from the
# screen, so no other test's window may lie over it.
korv_add_test(shell_lessonnotice_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lessonnotice_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/httpserver.cpp
  LIBS korv_shell korv_sonvault korv_sonvault_fixtures korv_test_support Qt6::Test xcb
  LABELS gui web net serial
  MAIN none)
if(TARGET shell_lessonnotice_tests)
  set_target_properties(shell_lessonnotice_tests PROPERTIES
    OUTPUT_NAME Korvane
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lessonnotice)
  add_dependencies(shell_lessonnotice_tests Sonvault Pagevault korv_skin_art korv_dicts korv_spoken_lessons
                   korv_sonvault_loading)
endif()

# The program itself, run from an application folder of the test's own.
korv_add_test(shell_run_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tempfiles_run_test.cpp
  LIBS korv_test_support
  LABELS gui web
  MAIN core)
add_dependencies(shell_run_tests Korvane korv_skin_art korv_dicts korv_wordbooks korv_spoken_lessons
                 korv_audio_lessons korv_reading_lessons)

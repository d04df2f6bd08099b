# Follow-reading where nothing can be recorded, against a private sound server whose
# only source is its sink's monitor: the dialogue page, the listening page's dialog and
# the film's subtitle pane, each in its real page.
korv_add_test(modules_followread_nomicrophone_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nomicrophone_test.cpp
  LIBS korv_modules korv_audio korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web;audio"
  MAIN web)
add_dependencies(modules_followread_nomicrophone_tests korv_spoken_lessons korv_audio_lessons korv_skin_art Undulon)

# Tests of the listening page.
korv_add_test(audio_unit_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lyriclookup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lessonpaths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiopanelhtml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiorecord_test.cpp
  LIBS korv_audio korv_test_support
  LABELS unit)

korv_add_test(audio_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audiotypectrl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiolistctrl_test.cpp
  LIBS korv_audio korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)
add_dependencies(audio_gui_tests korv_audio_lessons)

korv_add_test(audio_web_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audiopanelctrl_test.cpp
  LIBS korv_audio korv_test_support
  LABELS web
  MAIN web)
add_dependencies(audio_web_tests korv_audio_lessons)

korv_add_test(audio_page_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audiopage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiocommands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiorecorddlg_test.cpp
  LIBS korv_audio korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web;audio"
  MAIN web)
add_dependencies(audio_page_tests korv_audio_lessons Pocketune Undulon korv_skin_art)

korv_add_test(audio_editor_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audioeditor_test.cpp
  LIBS korv_audio korv_test_support
  LABELS gui
  MAIN gui)
add_dependencies(audio_editor_tests korv_skin_art)

# The page inside the main window, recording from a microphone that plays a tone.
korv_add_test(audio_app_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/words/app_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audioapp_test.cpp
  LIBS korv_shell korv_test_support korv_test_soundserver Qt6::Test
  LABELS "gui;web;audio"
  MAIN none)
add_dependencies(audio_app_tests korv_skin_art korv_dicts korv_audio_lessons Pocketune Undulon)

# Windows and messages need widgets but no display: they run on the offscreen platform.
korv_add_test(platform_windows_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/fonts_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dialog_common_test.cpp
  LIBS korv_platform Qt6::Test
  LABELS unit
  MAIN gui)

korv_add_test(platform_windows_gui_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/messagebox_test.cpp
  LIBS korv_platform Qt6::Test
  LABELS gui
  MAIN gui)

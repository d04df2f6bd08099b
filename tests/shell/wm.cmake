# The help window, maximise/restore and where typed keys land, through the X server, on
# a display of their own: once bare, once under openbox (scripts/deps.sh installs both
# servers).
set(KORV_WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wm_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/testfolders_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowmanager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowsonscreen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keystarget_test.cpp)
if(KORV_SANITIZE)
  korv_sources_not_built(${KORV_WM_TEST_SOURCES})
  return()
endif()
add_executable(shell_wm_tests ${KORV_WM_TEST_SOURCES})
korv_target_defaults(shell_wm_tests)
target_include_directories(shell_wm_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(shell_wm_tests PRIVATE korv_shell korv_test_support Qt6::Test GTest::gtest xcb)
target_compile_definitions(shell_wm_tests PRIVATE KORV_APP_DIR="${KORV_APP_DIR}" KORV_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(shell_wm_tests korv_skin_art korv_dicts korv_spoken_lessons korv_wordbooks Vidrona Voxtrel Lexidrum Glyphora)
foreach(wm IN ITEMS "" openbox)
  if(wm)
    set(suffix "/${wm}")
    set(wm_args "--wm=${wm}")
  else()
    set(suffix "/bare")
    set(wm_args "")
  endif()
  gtest_discover_tests(shell_wm_tests
    EXTRA_ARGS ${wm_args}
    TEST_SUFFIX ${suffix}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS gui TIMEOUT 300)
endforeach()

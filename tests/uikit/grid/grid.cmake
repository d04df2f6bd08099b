korv_add_test(uikit_grid_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grid_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_input_test.cpp
  LIBS korv_uikit korv_test_support Qt6::Test
  LABELS gui
  MAIN gui)

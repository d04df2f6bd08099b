# The home page, the skin chooser and the help pages the program opens.
korv_add_test(shell_home_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/homepage_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/skinchooser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/helppages_test.cpp
  LIBS korv_shell korv_test_support
  LABELS web
  MAIN none)
add_dependencies(shell_home_tests korv_skin_art korv_help_pages)
# The README's table of deliverables is checked against the built application folder.
add_dependencies(shell_home_tests Korvane Sonvault Pagevault Ingestra
  Voxtrel Lexidrum Glyphora Vidrona Pocketune Undulon Rondagram Stackora)

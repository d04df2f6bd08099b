# The word picture settings dialog of the main window's menu.
target_sources(korv_words PRIVATE ${CMAKE_CURRENT_LIST_DIR}/glyphorasetdlg.cpp)

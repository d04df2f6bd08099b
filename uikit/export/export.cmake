# The dialog base of the spoken MP3 exports.
target_sources(korv_uikit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/speechexportdlg.cpp)

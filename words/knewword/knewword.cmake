# The known-word dialog.
target_sources(korv_words PRIVATE ${CMAKE_CURRENT_LIST_DIR}/knewworddlg.cpp)
target_link_libraries(korv_words PRIVATE korv_vocabulary_art)

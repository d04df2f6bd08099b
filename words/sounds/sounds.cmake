# The short sounds of the learning and test pages.
target_sources(korv_words PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wordsounds.cpp)
target_link_libraries(korv_words PRIVATE Qt6::Multimedia)

# Word-list printing: sub-page 12 of the word page.
target_sources(korv_words PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wordprintpage.cpp)
target_link_libraries(korv_words PRIVATE Qt6::PrintSupport)

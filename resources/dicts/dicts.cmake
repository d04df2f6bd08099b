# Writer of dictionary files, shared by the data generator and the tests.
korv_add_library(korv_dictwriter)
target_sources(korv_dictwriter PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dictwriter.cpp)
target_link_libraries(korv_dictwriter PUBLIC korv_vocabulary)

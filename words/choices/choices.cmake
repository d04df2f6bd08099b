# The drawing of a choice question's answers, shared by the learning and test pages.
target_sources(korv_words PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wrongchoices.cpp)

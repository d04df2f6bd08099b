# What the module pages share: the context they take from the application, their
# speech and timers, and the text that enters their pages.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pagehtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagespeech.cpp)

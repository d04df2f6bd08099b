# What the module pages share: the context they take from the application, their
# speech and timers, and the text that enters their pages.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pagehtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagespeech.cpp)

# The lesson editor, row text and download folder dialogs that the reading and the
# audio module share; a library of its own, since the audio page sits below the modules.
add_library(korv_lessondialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lessongrideditordlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lessontextdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/downloadfolderdlg.cpp)
korv_target_defaults(korv_lessondialogs)
target_link_libraries(korv_lessondialogs PUBLIC korv_uikit korv_common)
target_link_libraries(korv_modules PUBLIC korv_lessondialogs)

# The film page's subtitle edit and time-shift dialogs and the rules behind them.
target_sources(korv_modules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filmlyricedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lyricedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modifylyricdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modifylyrictimedlg.cpp)
target_link_libraries(korv_modules PUBLIC korv_film_tools_pages)

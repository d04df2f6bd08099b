# Reading, spoken and word lesson files, the word record, and the CSV table.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lessondoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/createreadlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spokenlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/createspokenlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trimworditem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/createwordlesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordcatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordmaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csvtable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wordinfo.h)

# WAV files and MP3 encoding; the encoder library is loaded at run time.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/waveformat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcmconverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavejoin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mp3encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exportspeech.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speechmp3export.cpp)
target_link_libraries(korv_common PRIVATE ${CMAKE_DL_LIBS})

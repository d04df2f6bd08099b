# The media player control's skin pages, installed as files of Skin/Vidrona/ with
# the program's shared style sheet beside them.
set(KORV_VIDRONA_SKIN_DIR ${KORV_APP_DIR}/Skin/Vidrona)
set(korv_vidrona_pages Background.html Music.html DownloadCodec.html DownloadRealCodec.html Vidrona.css)
foreach(page IN LISTS korv_vidrona_pages)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${KORV_VIDRONA_SKIN_DIR}/${page} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/words/Control.css ${KORV_VIDRONA_SKIN_DIR}/Control.css COPYONLY)

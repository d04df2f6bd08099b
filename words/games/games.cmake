# The word module's games and dictation pages: link-word, typing, listening and
# spelling, with the speaker they share.
target_sources(korv_words PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common/wordspeaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/meaningtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/readablecolor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkword/linkwordboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkword/linkwordctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkword/linkwordpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typeword/typewordfield.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typeword/typewordctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typeword/typewordpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictation/dictationdrill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictation/dictationpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listen/listenlearnpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spell/spelllearnpage.cpp)

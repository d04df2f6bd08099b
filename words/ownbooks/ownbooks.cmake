# The learner's own word books: import from a table file, name and order dialogs,
# the lesson editor.
korv_add_library(korv_ownbooks)
target_sources(korv_ownbooks PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/booknames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/booktableimport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setbooknamedlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sortwordlessondlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modifywordlessondlg.cpp
  ${PROJECT_SOURCE_DIR}/resources/words/ownbooks/ownbooksdialogs.cpp)
target_link_libraries(korv_ownbooks PUBLIC korv_common korv_vocabulary korv_uikit)

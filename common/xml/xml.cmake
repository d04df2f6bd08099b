# The XML document model behind every record store, catalogue and lesson file.
target_sources(korv_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/xmldoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmldoc_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmldoc_attributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmldoc_entities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmldoc_encoding.cpp)

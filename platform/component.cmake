target_sources(korv_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/variant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component.cpp)
target_link_libraries(korv_platform PUBLIC ${CMAKE_DL_LIBS})
# A control library links this library statically; its code must stay private to
# the control, so that only the control's own entry points are exported.
target_link_options(korv_platform INTERFACE
  "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--exclude-libs,ALL>")

target_sources(korv_common PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wordinfo.h)

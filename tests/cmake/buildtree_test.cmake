cmake_minimum_required(VERSION 3.25)
# Fragments are included without OPTIONAL, so that a missing one stops the configure;
# and the source check finds a translation unit outside every target and a header
# that nothing includes, in a small tree of its own.
include(${KORV_SOURCE_DIR}/cmake/checksources.cmake)
set(failures)

# Every include() of the project's list files names a file that must exist.
file(GLOB_RECURSE lists ${KORV_SOURCE_DIR}/CMakeLists.txt ${KORV_SOURCE_DIR}/*.cmake)
foreach(list IN LISTS lists)
  if(list MATCHES "/build[^/]*/")
    continue()
  endif()
  file(STRINGS ${list} lines REGEX "include\\([^)]*OPTIONAL")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH rel ${KORV_SOURCE_DIR} ${list})
    list(APPEND failures "${rel}: ${line}")
  endforeach()
endforeach()

# A configure that includes a missing fragment stops.
set(project ${KORV_WORK_DIR}/missing)
file(REMOVE_RECURSE ${project})
file(WRITE ${project}/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\nproject(missing NONE)\ninclude(present.cmake)\ninclude(gone.cmake)\n")
file(WRITE ${project}/present.cmake "")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "gone.cmake")
  list(APPEND failures "a configure with a missing fragment went through")
endif()

# The check on a small tree: one unit listed, one not; one header included, one not;
# fixtures are data.
set(tree ${KORV_WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/common/listed.cpp "#include \"common/listed.h\"\n#include \"../common/relative.h\"\n")
file(WRITE ${tree}/common/listed.h "#include \"local.h\"\n")
file(WRITE ${tree}/common/local.h "")
file(WRITE ${tree}/common/relative.h "")
file(WRITE ${tree}/common/stray.cpp "")
file(WRITE ${tree}/common/orphan.h "")
file(WRITE ${tree}/tests/support/helper.h "")
file(WRITE ${tree}/tests/common/listed_test.cpp "#include \"support/helper.h\"\n")
file(WRITE ${tree}/tests/fixtures/sample.cpp "")
korv_unlisted_sources(${tree} "${tree}/common/listed.cpp;${tree}/tests/common/listed_test.cpp" missing orphans)
if(NOT missing STREQUAL "${tree}/common/stray.cpp")
  list(APPEND failures "units outside every target: '${missing}', expected common/stray.cpp")
endif()
if(NOT orphans STREQUAL "${tree}/common/orphan.h")
  list(APPEND failures "headers nothing includes: '${orphans}', expected common/orphan.h")
endif()
korv_unlisted_sources(${tree} "${tree}/common/listed.cpp;${tree}/tests/common/listed_test.cpp;${tree}/common/stray.cpp"
  missing orphans)
if(missing)
  list(APPEND failures "a listed unit was reported: '${missing}'")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "  ${text}")
endif()

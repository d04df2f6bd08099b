# Finds source files that no target builds, so that a file left out of every fragment
# (or a fragment that lost a line) fails loudly instead of silently dropping code.
#
# What counts:
# - every C or C++ translation unit (.cpp, .cc, .c) under the source folders, tests/
#   and bench/ must be a source of some target, or be named by korv_sources_not_built()
#   where a fragment builds it only under a condition (a compiler, a package, a build);
# - every header (.h, .hpp) there must be included by some file of the tree: headers
#   are reached through includes, not through target lists, and one that nothing
#   includes is left over;
# - tests/fixtures/ holds data, not code, and the build folders are never looked at;
#   generated sources live in the build folder and are not part of the check.
#
# Used twice: at the end of every configure (korv_check_sources(), fatal) and as a
# test that looks at the tree as it is at test time:
#   cmake -DKORV_SOURCE_DIR=<tree> -DKORV_SOURCE_LIST=<list file> -P checksources.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(KORV_CHECKED_FOLDERS platform common uikit shell words vocabulary modules controls tools resources tests bench)

# korv_unlisted_sources(root listed_sources out_missing out_orphans)
function(korv_unlisted_sources root listed out_missing out_orphans)
  set(units)
  set(headers)
  set(all)
  foreach(folder IN LISTS KORV_CHECKED_FOLDERS)
    if(NOT IS_DIRECTORY ${root}/${folder})
      continue()
    endif()
    file(GLOB_RECURSE found LIST_DIRECTORIES false
      ${root}/${folder}/*.cpp ${root}/${folder}/*.cc ${root}/${folder}/*.c
      ${root}/${folder}/*.h ${root}/${folder}/*.hpp)
    list(APPEND all ${found})
  endforeach()
  set(kept)
  foreach(file IN LISTS all)
    string(FIND "${file}" "${root}/tests/fixtures/" at)
    if(at EQUAL 0)
      continue()
    endif()
    list(APPEND kept ${file})
    if(file MATCHES "\\.(h|hpp)$")
      list(APPEND headers ${file})
    else()
      list(APPEND units ${file})
    endif()
  endforeach()

  set(all ${kept})

  # Translation units: what no target lists.
  if(units AND listed)
    list(REMOVE_ITEM units ${listed})
  endif()

  # Headers: what no file includes, by its path from the tree's root, from tests/
  # (the tests' include folder) or from the including file's own folder.
  set(included)
  foreach(file IN LISTS all)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(NOT lines)
      continue()
    endif()
    get_filename_component(dir ${file} DIRECTORY)
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name ${CMAKE_MATCH_1})
        foreach(base ${root} ${root}/tests ${dir})
          cmake_path(SET candidate NORMALIZE "${base}/${name}")
          list(APPEND included ${candidate})
        endforeach()
      endif()
    endforeach()
  endforeach()
  if(headers AND included)
    list(REMOVE_ITEM headers ${included})
  endif()

  set(${out_missing} ${units} PARENT_SCOPE)
  set(${out_orphans} ${headers} PARENT_SCOPE)
endfunction()

# korv_report_unlisted_sources(root listed): a fatal error naming every file found.
function(korv_report_unlisted_sources root listed)
  korv_unlisted_sources(${root} "${listed}" missing orphans)
  set(text)
  foreach(file IN LISTS missing)
    file(RELATIVE_PATH rel ${root} ${file})
    string(APPEND text "\n  ${rel}: no target builds it; add it to its folder's fragment")
  endforeach()
  foreach(file IN LISTS orphans)
    file(RELATIVE_PATH rel ${root} ${file})
    string(APPEND text "\n  ${rel}: no file includes it")
  endforeach()
  if(text)
    message(FATAL_ERROR "Source files outside every target:${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT KORV_SOURCE_DIR OR NOT KORV_SOURCE_LIST)
    message(FATAL_ERROR "usage: cmake -DKORV_SOURCE_DIR=<tree> -DKORV_SOURCE_LIST=<file> -P checksources.cmake")
  endif()
  file(STRINGS ${KORV_SOURCE_LIST} listed)
  korv_report_unlisted_sources(${KORV_SOURCE_DIR} "${listed}")
  message(STATUS "Every source file belongs to a target")
endif()

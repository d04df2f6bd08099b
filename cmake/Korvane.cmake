# Shared build rules of every Korvane library, program, control and test.

# The ready application folder: programs at its top, controls in OCX/.
set(KORV_APP_DIR ${CMAKE_BINARY_DIR}/Korvane)
set(KORV_OCX_DIR ${KORV_APP_DIR}/OCX)
file(MAKE_DIRECTORY ${KORV_APP_DIR} ${KORV_OCX_DIR} ${KORV_APP_DIR}/DLL)

# The second build of test.sh: every library and the unit tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, so that a read past a buffer fails a test.
option(KORV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer; only unit tests" OFF)
if(KORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# Builds every test labelled unit (the sanitizer build builds nothing else).
add_custom_target(korv_unit_tests)

# The linker. Each test program links most of the libraries with their debug
# information; measured on one of them (shell_home_tests, 135 MB): the GNU linker
# 28 s, gold 15 s, lld 2.5 s. lld where the compiler can use it, else gold.
set(KORV_LINKER "" CACHE STRING "Linker passed as -fuse-ld= (empty: lld, else gold, else the default)")
set(korv_linker ${KORV_LINKER})
if(NOT korv_linker)
  include(CheckLinkerFlag)
  foreach(candidate lld gold)
    check_linker_flag(CXX "-fuse-ld=${candidate}" KORV_LINKER_${candidate}_WORKS)
    if(KORV_LINKER_${candidate}_WORKS)
      set(korv_linker ${candidate})
      break()
    endif()
  endforeach()
endif()
if(korv_linker)
  add_link_options(-fuse-ld=${korv_linker})
endif()

# Precompiled headers: one for every static library, one for every test program
# (cmake/pch/korv_pch.h, plus GoogleTest for the tests), each compiled once by a
# small target of its own that the others take it from. The standard and Qt
# headers are about half of the time a translation unit takes.
option(KORV_PCH "Share precompiled headers between the libraries and between the tests" ON)

# Narrow strings are GBK at run time, as on the original system; sources stay UTF-8.
# GB18030 rather than CP936: its two-byte characters are GBK's, and it can also encode
# the micro sign that the C++20 <chrono> header of libstdc++ puts in a narrow literal.
set(KORV_COMPILE_OPTIONS -Wall -Wextra -finput-charset=UTF-8 -fexec-charset=GB18030)

# The version each binary carries, read back by the file-version helper.
set(KORV_FILE_VERSION "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/fileversion.cpp.in
               ${CMAKE_BINARY_DIR}/generated/fileversion.cpp @ONLY)
set(KORV_FILE_VERSION_SOURCE ${CMAKE_BINARY_DIR}/generated/fileversion.cpp)

function(korv_target_defaults target)
  target_compile_options(${target} PRIVATE ${KORV_COMPILE_OPTIONS})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  get_target_property(type ${target} TYPE)
  if(KORV_PCH AND type STREQUAL "STATIC_LIBRARY" AND NOT target STREQUAL "korv_pch_lib")
    target_precompile_headers(${target} REUSE_FROM korv_pch_lib)
  endif()
endfunction()

# korv_no_shared_pch(target ...) : targets whose flags differ from the shared header's
# (-pthread from a pkg-config package, no Qt Widgets) compile without it; the
# compiler would ignore it there anyway, with a warning for each file.
function(korv_no_shared_pch)
  set_target_properties(${ARGN} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endfunction()

# The test programs keep line tables only: a failing test's backtrace still names
# file and line, and their files compile about a fifth faster.
set(KORV_TEST_COMPILE_OPTIONS -O0 $<$<CONFIG:RelWithDebInfo>:-g1>)

if(KORV_PCH)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/pch/donor.cpp ${CMAKE_BINARY_DIR}/generated/pch_donor.cpp COPYONLY)
  add_library(korv_pch_lib STATIC ${CMAKE_BINARY_DIR}/generated/pch_donor.cpp)
  korv_target_defaults(korv_pch_lib)
  target_link_libraries(korv_pch_lib PRIVATE Qt6::Widgets)
  target_precompile_headers(korv_pch_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/korv_pch.h)

  add_executable(korv_pch_test ${CMAKE_BINARY_DIR}/generated/pch_donor.cpp)
  korv_target_defaults(korv_pch_test)
  target_compile_options(korv_pch_test PRIVATE ${KORV_TEST_COMPILE_OPTIONS})
  target_link_libraries(korv_pch_test PRIVATE GTest::gtest Qt6::Widgets)
  target_precompile_headers(korv_pch_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/korv_pch.h <gtest/gtest.h>)
endif()

# korv_add_library(name) : one static library per source folder; sources come from
# target_sources calls in the folder (one fragment per area keeps owners apart).
function(korv_add_library name)
  add_library(${name} STATIC)
  korv_target_defaults(${name})
endfunction()

# korv_add_program(name SOURCES ... LIBS ...) : an executable of the application folder.
function(korv_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${KORV_FILE_VERSION_SOURCE})
  korv_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KORV_APP_DIR})
endfunction()

# korv_add_control(name SOURCES ... LIBS ...) : a control library placed in OCX/.
# Only the registration and factory entry points are exported.
function(korv_add_control name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${KORV_OCX_DIR})
  endif()
  add_library(${name} SHARED ${ARG_SOURCES} ${KORV_FILE_VERSION_SOURCE})
  korv_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
endfunction()

# Tests never read or change the user's own settings, control registry or records:
# each build runs its tests with home, configuration, cache, data and runtime folders
# of its own.
set(KORV_TEST_HOME ${CMAKE_BINARY_DIR}/testhome)
foreach(dir home config cache data runtime)
  file(MAKE_DIRECTORY ${KORV_TEST_HOME}/${dir})
endforeach()
# The runtime folder holds the per-user sockets: only its owner may enter it.
file(CHMOD ${KORV_TEST_HOME}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# korv_add_test(name SOURCES ... LIBS ... LABELS ... [MAIN core|gui|none])
# MAIN core (default) starts a QCoreApplication, gui a QApplication, none plain gtest_main.
# Tests are listed at ctest time, so gui and web tests are listed under the display of test.sh.
function(korv_add_test name)
  cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN core)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  korv_target_defaults(${name})
  # Test code only drives the libraries, which keep their optimisation; unoptimised,
  # the test programs build about a third faster.
  target_compile_options(${name} PRIVATE ${KORV_TEST_COMPILE_OPTIONS})
  if(KORV_PCH)
    target_precompile_headers(${name} REUSE_FROM korv_pch_test)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_MAIN STREQUAL "none")
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE korv_test_main_${ARG_MAIN})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    KORV_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    KORV_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KORV_APP_DIR="${KORV_APP_DIR}")
  if(KORV_SANITIZE AND NOT "unit" IN_LIST ARG_LABELS)
    # Defined, so that other files can still name it, but neither built nor run.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Tests that show windows run on an X display of their own, so that what one test
  # reads from the screen or types is never another test's window.
  if("gui" IN_LIST ARG_LABELS OR "web" IN_LIST ARG_LABELS)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/owndisplay.sh)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
  # Labels are set after discovery: the discovery script splits a list of labels
  # into separate properties, so a test with two labels would lose the second.
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  set(env "HOME=${KORV_TEST_HOME}/home")
  string(APPEND env ";XDG_CONFIG_HOME=${KORV_TEST_HOME}/config;XDG_CACHE_HOME=${KORV_TEST_HOME}/cache")
  string(APPEND env ";XDG_DATA_HOME=${KORV_TEST_HOME}/data;XDG_RUNTIME_DIR=${KORV_TEST_HOME}/runtime")
  # Tests that type into a page need their window to stay the active one: with other
  # tests' windows on the same display, activation moves and typed keys go astray.
  set(serial FALSE)
  if("serial" IN_LIST ARG_LABELS)
    set(serial TRUE)
  endif()
  # A test program not built (yet) has no list to read.
  file(WRITE ${labels_script} "
set(korv_lines)
if(EXISTS \"${CMAKE_CURRENT_BINARY_DIR}/${name}[1]_tests.cmake\")
  file(STRINGS \"${CMAKE_CURRENT_BINARY_DIR}/${name}[1]_tests.cmake\" korv_lines REGEX \"^add_test\")
endif()
foreach(korv_line IN LISTS korv_lines)
  if(korv_line MATCHES \"^add_test\\\\(\\\\[=\\\\[([^]]*)\\\\]=\\\\]\")
    set_tests_properties(\"\${CMAKE_MATCH_1}\" PROPERTIES LABELS \"${ARG_LABELS}\"
                         ENVIRONMENT \"${env}\" RUN_SERIAL ${serial})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
  if("unit" IN_LIST ARG_LABELS)
    add_dependencies(korv_unit_tests ${name})
  endif()
endfunction()

# Every source file belongs to a target (cmake/checksources.cmake says what counts).
include(${CMAKE_CURRENT_LIST_DIR}/checksources.cmake)

# korv_sources_not_built(file ...) : sources a fragment builds only under a condition
# (a compiler, a package, a kind of build) that does not hold in this build.
function(korv_sources_not_built)
  set_property(GLOBAL APPEND PROPERTY KORV_SOURCES_NOT_BUILT ${ARGN})
endfunction()

function(korv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    korv_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# korv_check_sources() : called once every fragment has been read. Writes the list of
# the sources the targets build (the test of the same check reads it) and stops the
# configure when a file of the tree is outside every target.
function(korv_check_sources)
  korv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  get_property(listed GLOBAL PROPERTY KORV_SOURCES_NOT_BUILT)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
      list(APPEND listed ${source})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES listed)
  list(JOIN listed "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/korv_sources.txt "${text}\n")
  korv_report_unlisted_sources(${PROJECT_SOURCE_DIR} "${listed}")
endfunction()

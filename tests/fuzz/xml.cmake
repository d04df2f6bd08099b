# The bounded random-mutation run, part of every test run.
korv_add_test(fuzz_xml_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_fuzz_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/xml_fuzz_input.cpp
  LIBS korv_common korv_test_support
  LABELS unit)

# A libFuzzer target where the compiler has one (clang), for open-ended runs.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]] KORV_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(KORV_HAVE_LIBFUZZER)
    add_executable(xml_fuzzer ${CMAKE_CURRENT_LIST_DIR}/xml_fuzz_main.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/xml_fuzz_input.cpp)
    korv_target_defaults(xml_fuzzer)
    target_compile_options(xml_fuzzer PRIVATE -fsanitize=fuzzer,address)
    target_link_options(xml_fuzzer PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(xml_fuzzer PRIVATE korv_common)
  endif()
endif()
if(NOT TARGET xml_fuzzer)
  korv_sources_not_built(${CMAKE_CURRENT_LIST_DIR}/xml_fuzz_main.cpp)
endif()

#!/usr/bin/env bash
# Configures (once) and builds everything into build/, the application folder at build/Korvane/.
# With --sanitize: the unit tests and what they need, with AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-asan/ (ccache makes a second run cheap).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  if [ ! -f build-asan/build.ninja ]; then
    # -O1 and line tables only: quick to build, still readable reports.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -g1" \
      -DCMAKE_CXX_FLAGS="-O1 -g1" -DKORV_SANITIZE=ON
  fi
  # The generators of the data files run under the sanitizers too; their leaks at exit do not matter.
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan --parallel "$(nproc)" --target korv_unit_tests
  exit 0
fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --parallel "$(nproc)"

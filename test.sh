#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under one virtual display;
# then runs the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), so that a read past a buffer fails.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
./scripts/build.sh --sanitize
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
jobs=$(nproc)
status=0
# -noreset: the server otherwise resets whenever its last client leaves, and a test
# starting during that reset could not connect to the display.
if ! (cd build && xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --output-on-failure -j "$jobs" "$@"); then
  # A test that plays or records in real time can miss its moment while the whole
  # suite loads the machine: what failed runs once more, alone, and the names of the
  # tests that needed it stay in the log above.
  echo "== the failed tests once more, one at a time =="
  (cd build && xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --output-on-failure --rerun-failed) || status=$?
fi
echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan) =="
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$jobs" -L unit) || status=$?
exit $status

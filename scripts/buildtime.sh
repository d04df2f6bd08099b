#!/usr/bin/env bash
# How long a new checkout takes to build and test: clones the committed state of this
# repository into a temporary folder, builds it there with an empty compiler cache
# (scripts/build.sh), runs the tests as test.sh does, and prints
#   fresh build: N s, tests: N s
# followed by the ten slowest steps of the build (from ninja's log).
#
#   scripts/buildtime.sh [--all] [--no-tests] [--keep] [--rev REV]
#     --all       also the sanitizer build and its unit tests, as test.sh runs them
#     --no-tests  the build only
#     --keep      keep the temporary folder (its path is printed)
#     --rev REV   measure that commit instead of HEAD (to compare with an earlier one)
#
# Only committed work is measured (the clone takes HEAD or REV). Timings depend on what else
# the machine runs: compare runs made under the same load, or compare the summed step
# times, which a busy machine stretches less than the wall clock.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

all=0
tests=1
keep=0
rev=
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=1 ;;
    --no-tests) tests=0 ;;
    --keep) keep=1 ;;
    --rev) rev="${2:?--rev needs a commit}"; shift ;;
    *) echo "usage: $0 [--all] [--no-tests] [--keep] [--rev REV]" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korv-buildtime-XXXXXX")
# The logs outlive the clone.
logs="${TMPDIR:-/tmp}/korv-buildtime-logs"
mkdir -p "$logs"
cleanup() {
  cp "$work"/*.log "$logs"/ 2>/dev/null || true
  for dir in build build-asan; do
    [ -f "$work/src/$dir/.ninja_log" ] && cp "$work/src/$dir/.ninja_log" "$logs/$dir.ninja_log"
  done
  if [ "$keep" = 1 ]; then
    echo "kept: $work"
  else
    rm -rf "$work"
  fi
  echo "logs: $logs"
}
trap cleanup EXIT

git clone --quiet --no-hardlinks "$repo" "$work/src"
if [ -n "$rev" ]; then
  git -C "$work/src" checkout --quiet "$(git rev-parse --verify "$rev^{commit}")"
fi
# An empty compiler cache of its own: nothing is taken from earlier builds, and the
# user's cache is left alone.
export CCACHE_DIR="$work/ccache"
mkdir -p "$CCACHE_DIR"

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", b - a + 0.5 }'; }

src="$work/src"
start=$(now)
(cd "$src" && ./scripts/build.sh) >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
build_s=$(seconds "$start" "$(now)")

asan_s=
if [ "$all" = 1 ]; then
  start=$(now)
  (cd "$src" && ./scripts/build.sh --sanitize) >"$work/build-asan.log" 2>&1 || { tail -40 "$work/build-asan.log"; exit 1; }
  asan_s=$(seconds "$start" "$(now)")
fi

tests_s=
test_status=0
if [ "$tests" = 1 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
  export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
  start=$(now)
  (cd "$src/build" && xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest -j "$(nproc)" --output-on-failure --no-tests=error) >"$work/tests.log" 2>&1 || test_status=$?
  if [ "$all" = 1 ]; then
    (cd "$src/build-asan" &&
      ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
      ctest -j "$(nproc)" --output-on-failure -L unit) >>"$work/tests.log" 2>&1 || test_status=$?
  fi
  tests_s=$(seconds "$start" "$(now)")
fi

# What ctest counted, so that a run that found no tests does not pass for a fast one.
grep -h "tests passed\|No tests were found" "$work/tests.log" 2>/dev/null || true

line="fresh build: ${build_s} s"
[ -n "$asan_s" ] && line="$line, sanitizer build: ${asan_s} s"
[ -n "$tests_s" ] && line="$line, tests: ${tests_s} s"
echo "$line"
[ "$test_status" = 0 ] || echo "(some tests failed: see $work/tests.log; run with --keep to look)"

# .ninja_log: start and end in milliseconds, the output; a step with several outputs
# is listed once.
report() {
  local log="$1/.ninja_log" title="$2"
  [ -f "$log" ] || return 0
  echo "$title"
  # The whole list is sorted, then cut: head leaving early would fail the pipe.
  awk -F'\t' 'NR > 1 && !seen[$1 FS $2]++ { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$log" |
    sort -rn | awk 'NR <= 10'
  awk -F'\t' 'NR > 1 && !seen[$1 FS $2]++ { n++; t += $2 - $1 }
    END { printf "%d steps, %.0f s summed over all steps\n", n, t / 1000 }' "$log"
}
report "$src/build" "ten slowest steps of the build:"
if [ "$all" = 1 ]; then
  report "$src/build-asan" "ten slowest steps of the sanitizer build:"
fi
exit "$test_status"

#!/usr/bin/env bash
# Runs one test program on an X display of its own. On a display shared by parallel
# tests, another test's window can lie over the one a test reads from the screen, or
# take the keys it types; a display per run keeps each test's screen its own.
# Listing the tests needs no display of its own.
set -u
case " $* " in
  *" --gtest_list_tests"*) exec "$@" ;;
esac

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkfifo "$folder/display"
# -displayfd: the server picks a free display number itself and writes it once it
# accepts clients, so parallel runs never race for a number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$folder/display" >/dev/null 2>&1 &
server=$!
if ! read -r -t 30 number <"$folder/display"; then
  echo "owndisplay: the X server did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status

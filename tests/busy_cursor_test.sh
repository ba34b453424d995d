#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's busy cursor while a Festival voice loads, as a user sees it:
# the real program on the test's own X display (with its window manager),
# Festival's Russian voice picked by typing its name into the list and
# "Создать" clicked with real input (xdotool); the X server's cursor, read
# through XFixes while the voice loads, is another than before (the busy
# one), and once the word is spoken it is the one from before the click.
#   busy_cursor_test.sh PROJECT1 CURSOR_PROBE   (under own-services.sh --display managed --sound plain)
set -uo pipefail
project1=$1 probe=$2
display=${PROJECT1_TEST_DISPLAY:-}
if [ -z "$display" ]; then echo "SKIP: no X display of the test's own (own-services.sh --display managed)"; exit 0; fi
if [ ! -d /usr/share/festival/voices/russian/msu_ru_nsh_clunits ]; then
  echo "SKIP: no festvox-ru (scripts/setup-deps --test installs it)"; exit 0
fi
export DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=disabled:
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cp "$project1" "$work/Project1"
# Festival's engine is a module the program opens from beside itself.
cp "$(dirname "$project1")/festival.so" "$work/"
printf 'ба\nку\nзо\n' >"$work/slogi.txt"
(cd "$work" && exec ./Project1 >"$work/output" 2>&1) &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not come up: $(cat "$work/output")"; exit 1; }
sleep 0.5  # framed and fitted

# The Russian Festival voice, picked by typing its name into the list.
xdotool mousemove --window "$window" 100 166 click 1 key ctrl+a
xdotool type --delay 20 'msu_ru_nsh_clunits (Festival) (ru)'
xdotool key Return
# The pointer rests on "Создать", where the user clicks.
xdotool mousemove --window "$window" 49 28
sleep 0.3
before=$("$probe" 1 0) || fail "the cursor cannot be read"
xdotool click 1
# Ten seconds of readings, from the click on: the voice loads for seconds.
"$probe" 200 50 >"$work/during"
after=$("$probe" 1 0)
key() { awk '{ print $2, $3, $4 }'; }  # the cursor's look: size, hot spot, pixels
others=$(key <"$work/during" | grep -vcxF "$(echo "$before" | key)")
echo "before: $before; after: $after; $others of 200 readings another cursor"
[ "$others" -ge 2 ] || fail "no busy cursor while the voice loaded"
[ "$(echo "$after" | key)" = "$(echo "$before" | key)" ] || fail "the cursor after the load is not the one before it"
[ "$(tail -1 "$work/during" | key)" = "$(echo "$before" | key)" ] || fail "still busy ten seconds after the click"
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/output")"
box=$(xdotool search --onlyvisible --name '^Project1$' 2>/dev/null)
[ -z "$box" ] || fail "an error box came up: $(cat "$work/output")"
exit $failed

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Festival's libraries are mapped only once a Festival voice is used: not by
# a --words run, not by the window as it starts, as /proc/PID/maps of the real
# processes shows; the window maps them once a word is made with Festival's
# Russian voice, picked by typing its name in the list. Without the engine's
# module beside the program, with a broken one, or with another library in
# its place, a Festival voice is
# refused naming Festival's voices and the package to reinstall, and
# espeak-ng's voices still record.
#   festival_on_demand_test.sh PROGRAM   (under own-services.sh --display managed --sound plain)
set -uo pipefail
program=$1
work=$(mktemp -d /tmp/project1-festload.XXXXXX)
window_pid=
cleanup() {
  [[ -n "$window_pid" ]] && kill "$window_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# What of Festival a process has mapped: its module and its speech tools.
festival_maps() { grep -E '/festival\.so$|/libestools\.so' "/proc/$1/maps" | awk '{print $6}' | sort -u; }

# --- a --words run: held at a full pipe while its maps are read
mkfifo "$work/words"
"$program" --words 200000 --seed 1 >"$work/words" 2>"$work/words.err" &
words_pid=$!
exec 3<"$work/words"
head -c 1000 <&3 >/dev/null
sleep 0.3
if kill -0 "$words_pid" 2>/dev/null; then
  mapped=$(festival_maps "$words_pid")
  grep -q '/libQt6Core' "/proc/$words_pid/maps" || fail "the maps of --words name no Qt Core: not read right"
  [[ -z "$mapped" ]] || fail "--words maps Festival's libraries: $mapped"
else
  fail "--words ended before its maps could be read"
fi
cat <&3 >/dev/null
exec 3<&-
wait "$words_pid" || fail "--words failed: $(cat "$work/words.err")"

# --- the window: none at start-up, both once Festival's voice makes a word
if [[ -z "${PROJECT1_TEST_DISPLAY:-}" || -z "${PULSE_SERVER:-}" ]]; then
  echo "no display or sound server of its own (own-services.sh): the window's part is skipped" >&2
  exit $((status ? 1 : 77))
fi
voice_folder=/usr/share/festival/voices/russian/msu_ru_nsh_clunits
[[ -d "$voice_folder" ]] || { echo "no festvox-ru (scripts/setup-deps --test installs it)" >&2; exit $((status ? 1 : 77)); }
printf 'ба\nку\nзо\n' >"$work/slogi.txt"
(cd "$work" && exec env -u QT_QPA_PLATFORM DISPLAY="$PROJECT1_TEST_DISPLAY" "$program") >"$work/window.out" 2>&1 &
window_pid=$!
window=$(DISPLAY="$PROJECT1_TEST_DISPLAY" timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  { cat "$work/window.out" >&2; fail "the window did not appear"; exit 1; }
sleep 1
mapped=$(festival_maps "$window_pid")
grep -q '/libQt6Widgets' "/proc/$window_pid/maps" || fail "the window's maps name no Qt Widgets: not read right"
[[ -z "$mapped" ]] || fail "the window maps Festival's libraries at start-up: $mapped"

# The voice list at (28, 156), 177 x 21: its name typed, Enter; then "Создать" at (12, 16).
DISPLAY="$PROJECT1_TEST_DISPLAY" xdotool mousemove --window "$window" 100 166 click 1 key ctrl+a \
  type --delay 20 'msu_ru_nsh_clunits (Festival) (ru)'
DISPLAY="$PROJECT1_TEST_DISPLAY" xdotool key Return
sleep 0.5
DISPLAY="$PROJECT1_TEST_DISPLAY" xdotool mousemove --window "$window" 49 28 click 1
for _ in $(seq 120); do
  mapped=$(festival_maps "$window_pid")
  [[ $(wc -l <<<"$mapped") -ge 2 ]] && break
  sleep 0.25
done
grep -q '/festival\.so$' <<<"$mapped" || fail "the window did not open Festival's module once its voice was used"
grep -q '/libestools\.so' <<<"$mapped" || fail "the window did not map libestools once Festival's voice was used"
kill "$window_pid" 2>/dev/null
wait "$window_pid" 2>/dev/null
window_pid=

# --- no module, and a broken one: the program's file alone in a folder
mkdir "$work/alone"
cp "$program" "$(dirname "$program")/slogi.txt" "$work/alone/"
refused() {  # CASE: a Festival set refused with the message, an espeak-ng set recorded
  local out err
  out=$(cd "$work" && "$work/alone/Project1" --record "$work/$1-festival" --words 2 --seed 1 \
    --voice msu_ru_nsh_clunits 2>&1) && fail "$1: a Festival set was recorded without the module"
  grep -q "Festival's voices cannot be opened" <<<"$out" || fail "$1: no word of Festival's voices: $out"
  grep -q "reinstall the package project1" <<<"$out" || fail "$1: no remedy named: $out"
  err=$(cd "$work" && "$work/alone/Project1" --record "$work/$1-espeak" --words 2 --seed 1 --voice ru 2>&1) ||
    fail "$1: espeak-ng's voice failed too: $err"
  [[ "$(soxi -s "$work/$1-espeak/1.wav" 2>/dev/null || echo 0)" -gt 1000 ]] ||
    fail "$1: espeak-ng's set holds no speech: $(ls "$work/$1-espeak" 2>&1)"
}
refused missing
head -c 4096 "$(dirname "$program")/festival.so" >"$work/alone/festival.so"
refused broken
# A whole shared object that is not the engine's module: another library.
cp "$(ldconfig -p | awk '/libsoxr\.so\.0 .*x86-64/ { print $NF; exit }')" "$work/alone/festival.so"
refused foreign
((status == 0)) && echo "Festival's libraries mapped only on use; a missing or broken module refused as it should be"
exit $status

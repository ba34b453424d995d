#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech, sound and spelling libraries are opened on the first call into
# each, not by the loader: the real program's file names none of them
# (readelf), a window that starts and never speaks loads none of the sound and
# spelling ones (the loader's own record, LD_DEBUG=files), and a broken file
# of each put first on the library path makes the command that needs it fail
# with status 1, naming the library and the package to reinstall, while
# a command that does not need it still works.
#   lazy_libraries_test.sh PROGRAM   (under own-services.sh --sound plain)
set -uo pipefail
program=$1
work=$(mktemp -d /tmp/project1-lazylibs.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
libdir=$(dirname "$(ldconfig -p | awk '/libsoxr\.so\.0 .*x86-64/ { print $NF; exit }')")
[[ -f "$libdir/libsoxr.so.0" ]] || libdir=/usr/lib/x86_64-linux-gnu

# --- the program's file: none of the six among its needed libraries
needed=$(readelf -d "$program" | awk '/\(NEEDED\)/ { gsub(/[][]/, "", $NF); print $NF }')
grep -q '^libQt6Core\.so' <<<"$needed" || fail "readelf names no Qt Core among the needed libraries: not read right"
lazy='^lib(espeak-ng|pulse|pulse-simple|sndfile|soxr|ebur128|hunspell-1\.7)\.so'
if grep -E "$lazy" <<<"$needed"; then fail "the program's file needs the libraries above"; fi

# --- a window that starts and closes as soon as it is ready, never speaking
printf 'ба\nку\nзо\n' >"$work/slogi.txt"
ready=$(cd "$work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" QT_QPA_PLATFORM=offscreen \
  PROJECT1_EXIT_WHEN_READY=1 timeout 60 "$program" 2>"$work/window.err") ||
  fail "the window did not start and close (status $?): $(cat "$work/window.err")"
[[ "$ready" == *ready* ]] || fail "no ready line from the window: $ready"
# "file=libX.so.N [0];  needed by /path/of/Y [0]" or "...; dynamically loaded by ..."
loaded=$(cat "$work"/loaded.* 2>/dev/null | sed -nE 's/.*file=([^ ]+) \[[0-9]+\];  (needed|dynamically loaded) by ([^ ]+).*/\1 \2 \3/p')
grep -q '^libQt6Widgets' <<<"$loaded" || fail "the loader's record names no Qt Widgets: not read right"
for soname in libsoxr.so.0 libebur128.so.1 libhunspell-1.7.so.0; do
  if grep "^$soname " <<<"$loaded"; then fail "the window that never spoke loaded $soname (above)"; fi
done
# espeak-ng is still opened at start-up for the voice list, and it brings
# PulseAudio and libsndfile with it: then they may come only as its own
# (or their own) needs; once it is not opened at start-up, not at all.
if grep -q '^libespeak-ng\.so\.1 ' <<<"$loaded"; then
  grep -q '^libespeak-ng\.so\.1 dynamically loaded ' <<<"$loaded" ||
    fail "espeak-ng was loaded at start-up, but not opened on first use: $(grep '^libespeak-ng' <<<"$loaded")"
  for soname in libpulse.so.0 libsndfile.so.1; do
    if grep -E "^$soname .* by $program\$" <<<"$loaded"; then fail "$soname is the program's own need (above)"; fi
  done
  echo "the window opened espeak-ng at start-up; PulseAudio and libsndfile came only as its needs"
else
  for soname in libpulse.so.0 libsndfile.so.1; do
    if grep "^$soname " <<<"$loaded"; then fail "the window that never spoke loaded $soname (above)"; fi
  done
  echo "the window loaded none of espeak-ng, PulseAudio, libsndfile"
fi

# --- a broken file of each library first on the library path
# soname | how it is broken | the command | its expected end: the package named, or ok
cases=(
  "libespeak-ng.so.1|text|--list-voices|libespeak-ng1"
  "libespeak-ng.so.1|empty|--words 1 --speak|libespeak-ng1"
  "libespeak-ng.so.1|text|--words 5 --seed 1|ok"
  "libpulse.so.0|text|--words 1 --speak|libpulse0"
  "libpulse.so.0|empty|--words 5 --seed 1|ok"
  "libsndfile.so.1|text|--words 2 --record @DIR|libsndfile1"
  "libsndfile.so.1|text|--words 5 --no-real-words --dictionary ru_RU|ok"
  "libsoxr.so.0|text|--words 2 --record @DIR --sample-rate 16000|libsoxr0"
  "libsoxr.so.0|empty|--words 2 --record @DIR|ok"
  "libebur128.so.1|text|--words 2 --record @DIR --loudness -23|libebur128-1"
  "libebur128.so.1|other|--words 2 --record @DIR --loudness -23|libebur128-1"
  "libebur128.so.1|text|--list-voices|ok"
  "libhunspell-1.7.so.0|text|--words 2 --no-real-words --dictionary ru_RU|libhunspell-1.7-0"
  "libhunspell-1.7.so.0|other|--words 2 --no-real-words --dictionary ru_RU|libhunspell-1.7-0"
  "libhunspell-1.7.so.0|empty|--words 2 --record @DIR|ok"
)
[[ -n "${PULSE_SERVER:-}" ]] || echo "no sound server of its own (own-services.sh): --speak fails before it needs one anyway" >&2
number=0
for case in "${cases[@]}"; do
  IFS='|' read -r soname broken command expected <<<"$case"
  number=$((number + 1))
  dir="$work/case$number"
  mkdir -p "$dir/lib"
  case $broken in
    text) echo "not a library" >"$dir/lib/$soname" ;;
    empty) : >"$dir/lib/$soname" ;;
    other) ln -s "$libdir/libsoxr.so.0" "$dir/lib/$soname" ;;  # a library, but not this one
  esac
  read -ra args <<<"${command//@DIR/$dir/set}"
  (cd "$dir" && LD_LIBRARY_PATH="$dir/lib" timeout 120 "$program" "${args[@]}" >"$dir/out" 2>"$dir/err")
  code=$?
  what="$soname ($broken), $command"
  if [[ $expected == ok ]]; then
    [[ $code -eq 0 ]] || fail "$what: status $code, not 0: $(cat "$dir/err")"
    continue
  fi
  [[ $code -eq 1 ]] || { fail "$what: status $code, not 1: $(cat "$dir/err")"; continue; }
  message=$(cat "$dir/err")
  grep -qF -- "$dir/lib/$soname" <<<"$message" || fail "$what: the message names no broken file: $message"
  grep -qF -- "Reinstall the package $expected." <<<"$message" || fail "$what: the message names no $expected: $message"
  if [[ $broken == other ]]; then
    grep -q "has no function" <<<"$message" || fail "$what: the message says no function is missing: $message"
  fi
  if [[ -d "$dir/set" ]] && find "$dir/set" -name '*.wav' | grep -q .; then fail "$what: files were left: $(ls "$dir/set")"; fi
done
echo "$number cases of broken libraries"
exit $status

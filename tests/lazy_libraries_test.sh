#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech, sound and spelling libraries are opened on the first call into
# each, not by the loader: the real program's file names none of them
# (readelf), a window that starts and never speaks loads none of the
# spelling and loudness ones and, from a cached voice list, no espeak-ng (the
# loader's own record, LD_DEBUG=files), and a broken file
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

# --- a window that starts and closes as soon as it is ready, never speaking:
# twice, with a cache folder of the test's own, so that the second start
# takes espeak-ng's voice list from the cache the first one wrote
printf 'ба\nку\nзо\n' >"$work/slogi.txt"
mkdir -p "$work/cache"
start_window() {  # start_window NAME: the loader's record in $work/NAME.*
  local ready
  ready=$(cd "$work" && XDG_CACHE_HOME="$work/cache" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$1" \
    QT_QPA_PLATFORM=offscreen PROJECT1_EXIT_WHEN_READY=1 timeout 60 "$program" 2>"$work/$1.err") ||
    fail "the window did not start and close (status $?): $(cat "$work/$1.err")"
  [[ "$ready" == *ready* ]] || fail "no ready line from the window: $ready"
}
# "file=libX.so.N [0];  needed by /path/of/Y [0]" or "...; dynamically loaded by ..."
loaded_by() {
  cat "$work/$1".* 2>/dev/null | sed -nE 's/.*file=([^ ]+) \[[0-9]+\];  (needed|dynamically loaded) by ([^ ]+).*/\1 \2 \3/p'
}
start_window uncached
start_window cached
[[ -s "$work/cache/project1/espeak-ng-voices" ]] || fail "the first start kept no voice list in the cache"
for start in uncached cached; do
  loaded=$(loaded_by "$start")
  grep -q '^libQt6Widgets' <<<"$loaded" || fail "the loader's record names no Qt Widgets: not read right"
  for soname in libsoxr.so.0 libebur128.so.1 libhunspell-1.7.so.0; do
    if grep "^$soname " <<<"$loaded"; then fail "the $start window that never spoke loaded $soname (above)"; fi
  done
  # Opened, if at all, by the program's own call (espeak-ng for the list;
  # PulseAudio by the sound output readied ahead of the first word), or as
  # their own needs (libsndfile is PulseAudio's), never by the loader first.
  for soname in libespeak-ng.so.1 libpulse.so.0 libsndfile.so.1; do
    if grep -E "^$soname needed by $program\$" <<<"$loaded"; then fail "$soname is the program's own need (above)"; fi
  done
done
# The uncached start reads the list through espeak-ng; the cached one never opens it.
grep -q '^libespeak-ng\.so\.1 dynamically loaded ' <<<"$(loaded_by uncached)" ||
  fail "the uncached start did not open espeak-ng for its voice list: not read right"
if grep '^libespeak-ng\.so\.1 ' <<<"$(loaded_by cached)"; then
  fail "the start from the cached voice list loaded espeak-ng (above)"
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

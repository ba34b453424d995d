#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's start-up with espeak-ng's voice list kept in the user's cache:
# the real program started twice on a copy of the installed espeak-ng data
# (PROJECT1_ESPEAK_DATA) with a home of its own, its list read from
# PROJECT1_EXIT_WHEN_READY=list, the files it opens from strace -f.
#   - the second start lists what the first did, in espeak-ng's own order
#     (`espeak-ng --voices`, the Russian voices first), and opens nothing
#     under voices/ or lang/ and no phontab; the first one does;
#   - a change between the two starts is seen in the second one's list, which
#     is then the list of a start with no cache at all on the same data: a
#     voice file added, removed, replaced, rewritten in place; the cache file
#     emptied, cut short, garbled, of another version, the cache folder not
#     writable (nothing written there);
#   - the phoneme data broken between the two starts (phontab removed,
#     phondata emptied in place) gives the second start the box an uncached
#     start gives (on the display of its own).
#   voice_cache_test.sh PROGRAM   (under own-services.sh --display managed)
set -uo pipefail
program=$1
work=$(mktemp -d /tmp/project1-voicecache.XXXXXX)
box_pid=
cleanup() {
  [[ -n "$box_pid" ]] && kill "$box_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

installed=$(LC_ALL=C.UTF-8 espeak-ng --version | sed -n 's/.*Data at: *//p')
[[ -d "$installed" ]] || { echo "espeak-ng names no data folder: $installed" >&2; exit 1; }
command -v strace >/dev/null || { echo "no strace (scripts/setup-deps --test installs it)" >&2; exit 77; }
data=$work/espeak/espeak-ng-data
cache=$work/home/.cache/project1/espeak-ng-voices

# A fresh copy of the installed data and an empty home.
fresh() {
  rm -rf "$work/espeak" "$work/home"
  mkdir -p "$work/espeak" "$work/home"
  cp -a "$installed" "$data"
}

# NAME [HOME]: one start of the window, offscreen, as bench_startup runs it;
# its entries in NAME.list ("caption<TAB>id"), its opened files in NAME.trace.
# Run through ${launcher[@]} when that is set.
launcher=()
espeak_at=$work/espeak  # the starts' PROJECT1_ESPEAK_DATA
# A session's runtime folder of the test's own, as a desktop user has one:
# without it the sound client of a home made here keeps its runtime folder
# in the temporary folder, named from that home, and leaves it there.
runtime=$work/runtime
mkdir -m 700 "$runtime"
start() {
  local home=${2:-$work/home}
  # LeakSanitizer cannot run under ptrace: a sanitizer build's traced starts
  # leave it out (the untraced starts of the other tests keep it).
  (cd "$work" && env -u XDG_CACHE_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" PROJECT1_ESPEAK_DATA="$espeak_at" QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    PROJECT1_EXIT_WHEN_READY=list LC_ALL=C.UTF-8 timeout 60 "${launcher[@]}" \
    strace -f -qq -e trace=open,openat -o "$work/$1.trace" "$program" >"$work/$1.out" 2>"$work/$1.err")
  local rc=$?
  ((rc == 0)) || fail "$1: the program ended with $rc: $(tail -n 3 "$work/$1.err")"
  grep -q '^ready voices=' "$work/$1.out" || fail "$1: no ready line: $(cat "$work/$1.out")"
  sed -n 's/^voice\t//p' "$work/$1.out" >"$work/$1.list"
}

# NAME: a start with an empty home of its own, so no cache: the reference.
uncached() {
  rm -rf "$work/refhome"
  mkdir -p "$work/refhome"
  start "$1" "$work/refhome"
}

# The lines of NAME.trace that open espeak-ng's voice files or its phoneme table.
espeak_opens() { grep -E "\"$data/(voices|lang)/|\"$data/phontab\"" "$work/$1.trace" | grep -v ENOENT; }

same_list() {  # A B WHAT
  cmp -s "$work/$1.list" "$work/$2.list" ||
    fail "$3: the lists differ: $(diff "$work/$1.list" "$work/$2.list" | head -n 6 | tr '\n' ' ')"
}

# --- two starts
fresh
start first
[[ -s "$cache" ]] || fail "the first start kept no cache in $cache"
[[ -n "$(espeak_opens first)" ]] || fail "the first start opened no voice file and no phontab: the trace is not read right"
start second
same_list first second "the second start"
opened=$(espeak_opens second)
[[ -z "$opened" ]] || fail "the second start opened espeak-ng's files: $(head -n 3 <<<"$opened")"
[[ $(wc -l <"$work/second.list") -gt 100 ]] || fail "the second start lists $(wc -l <"$work/second.list") voices"
# espeak-ng's own order, its Russian voices first (the user's language).
LC_ALL=C.UTF-8 ESPEAK_DATA_PATH="$work/espeak" espeak-ng --voices |
  awk 'NR > 1 { if ($2 == "ru" || $2 ~ /^ru-/) print $5; else rest[++n] = $5 } END { for (i = 1; i <= n; i++) print rest[i] }' \
  >"$work/espeak.ids"
[[ $(wc -l <"$work/espeak.ids") -gt 100 ]] || fail "espeak-ng --voices listed $(wc -l <"$work/espeak.ids") voices"
head -n "$(wc -l <"$work/espeak.ids")" "$work/second.list" | cut -f 2 >"$work/second.ids"
cmp -s "$work/espeak.ids" "$work/second.ids" ||
  fail "the second start's order is not espeak-ng's: $(diff "$work/espeak.ids" "$work/second.ids" | head -n 4 | tr '\n' ' ')"

# --- a change between two starts: CASE, what to change, and the entry the
# second start must show ("+caption<TAB>id") or not show ("-<TAB>id").
voice_file() {  # NAME LANGUAGE: a voice file of that name line, from Russian's
  sed -e "s/^name .*/name $1/" -e "s/^language .*/language $2/" "$data/lang/zle/ru"
}
change() {
  case $1 in
  added) voice_file "Cache Test" ru >"$data/lang/zle/cache-test" ;;
  removed) rm "$data/lang/gmw/af" ;;
  replaced) voice_file "Afrikaans Replaced" af >"$work/af.new" && mv "$work/af.new" "$data/lang/gmw/af" ;;
  rewritten) voice_file "Afrikaans Rewritten" af >"$work/af.new" && cat "$work/af.new" >"$data/lang/gmw/af" ;;
  emptied) : >"$cache" ;;
  cut) head -c 2000 "$cache" >"$work/cut" && cat "$work/cut" >"$cache" ;;
  garbled) sed -i '9s/\t/ /' "$cache" ;;
  version) sed -i '1s/ 1$/ 0/' "$cache" ;;
  esac
}
while read -r case expected; do
  fresh
  start "$case-1"
  change "$case"
  start "$case-2"
  uncached "$case-ref"
  same_list "$case-ref" "$case-2" "$case"
  [[ -n "$(espeak_opens "$case-2")" ]] || fail "$case: the second start took the cache"
  sign=${expected:0:1} rest=${expected:1}
  caption=${rest%%:*} id=${rest#*:}
  case $sign in
  +) grep -qxF "$caption"$'\t'"$id" "$work/$case-2.list" || fail "$case: no entry \"$caption\" ($id)" ;;
  -) ! cut -f 2 "$work/$case-2.list" | grep -qxF "$id" || fail "$case: $id still listed" ;;
  esac
  # The cache holds the list again: a third start takes it.
  start "$case-3"
  same_list "$case-ref" "$case-3" "$case, the start after"
  [[ -z "$(espeak_opens "$case-3")" ]] || fail "$case: the start after the change did not take the cache written afresh"
done <<'EOF'
added +Cache Test (ru):zle/cache-test
removed -:gmw/af
replaced +Afrikaans Replaced (af):gmw/af
rewritten +Afrikaans Rewritten (af):gmw/af
emptied =:
cut =:
garbled =:
version =:
EOF

# --- the data named elsewhere between two starts: the list kept is of the
# folder it was read from, and another folder's start reads its own.
fresh
start elsewhere-1
rm -rf "$work/other"
mkdir -p "$work/other"
cp -a "$data" "$work/other/espeak-ng-data"
rm "$work/other/espeak-ng-data/lang/gmw/af"
espeak_at=$work/other
start elsewhere-2
uncached elsewhere-ref
espeak_at=$work/espeak
same_list elsewhere-ref elsewhere-2 "the data named elsewhere"
! cut -f 2 "$work/elsewhere-2.list" | grep -qxF gmw/af ||
  fail "the data named elsewhere: gmw/af, which only the first folder holds, is listed"

# --- the cache folder not writable: the start works, nothing is written.
fresh
folder=$work/home/.cache/project1
mkdir -p "$folder"
if (($(id -u) == 0)); then
  # Permissions do not stop root: the folder is made read-only by a mount in
  # a namespace of the start's own.
  launcher=(unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' "$folder")
else
  chmod 0555 "$folder"
fi
start locked
launcher=()
chmod 0755 "$folder"
uncached locked-ref
same_list locked-ref locked "the cache folder not writable"
[[ -z "$(ls -A "$folder")" ]] || fail "the cache folder not writable: $(ls -A "$folder") written there"
[[ -n "$(espeak_opens locked)" ]] || fail "the cache folder not writable: espeak-ng's files were not read"

# --- the phoneme data broken between two starts: the box of an uncached start.
box_start() {  # NAME HOME: the window on the display; true when its box is up and no ready line came
  (cd "$work" && exec env -u QT_QPA_PLATFORM -u XDG_CACHE_HOME DISPLAY="$PROJECT1_TEST_DISPLAY" HOME="$2" \
    XDG_RUNTIME_DIR="$runtime" \
    PROJECT1_ESPEAK_DATA="$work/espeak" PROJECT1_EXIT_WHEN_READY=list LC_ALL=C.UTF-8 "$program") >"$work/$1.out" 2>&1 &
  box_pid=$!
  DISPLAY="$PROJECT1_TEST_DISPLAY" timeout 30 xdotool search --sync --onlyvisible --name '^Project1$' >/dev/null
  local up=$?
  sleep 0.3
  grep -q '^ready' "$work/$1.out" && up=1
  kill "$box_pid" 2>/dev/null
  wait "$box_pid" 2>/dev/null
  box_pid=
  return $up
}
if [[ -z "${PROJECT1_TEST_DISPLAY:-}" ]] || ! command -v xdotool >/dev/null; then
  echo "no display of its own (own-services.sh): the broken data's box is not checked" >&2
  ((status == 0)) && exit 77
else
  # Removed (its folder's time changes), and emptied in place (its own only).
  for broken in 'rm phontab' ': >phondata'; do
    fresh
    start broken-1
    [[ -s "$cache" ]] || fail "$broken: the start before the data was broken kept no cache"
    (cd "$data" && eval "$broken")
    rm -rf "$work/refhome" && mkdir "$work/refhome"
    box_start broken-ref "$work/refhome" || fail "$broken: an uncached start showed no box"
    box_start broken-2 "$work/home" || fail "$broken: the start after it showed no box"
  done
fi

((status == 0)) && echo "the second start listed the first one's voices from the cache; every change was seen"
exit $status

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A set's workers speak every word afresh beside a thread that allocates and
# frees all the time (support/BusyHeapThread.c, preloaded into every process
# the program forks): what that thread does to the heap is not espeak-ng's, so
# no worker retires early for it (strace counts the processes: the voice's
# look-up and one worker a --jobs; each of them leaves a mark that it had
# the thread), and the set is the same bytes as one
# recorded without the thread. With the C library's arenas as they come
# (`arenas`), or with one arena that every thread shares (`one-arena`:
# MALLOC_ARENA_MAX=1, as set where memory is tight); each a test of its own.
#   record_busy_heap_test.sh PROJECT1 SYLLABLE_LIST BUSY_HEAP_THREAD_MODULE arenas|one-arena
set -euo pipefail
project1=$1 list=$2 busy=$3 arenas=$4
case $arenas in
  arenas | one-arena) ;;
  *) echo "the arenas are arenas or one-arena, not \"$arenas\"" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
jobs=3
wanted=$((jobs + 1))
# A sanitizer build's leak checker cannot run under a tracer, and its
# runtime does not come first once another library is preloaded.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0

set_options=(--syllables "$list" --seed 5 --words 60 --jobs "$jobs" --no-real-words --record)

processes_started() {
  cat "$1".* | grep -E '(clone|clone3|fork|vfork)\(' | grep -v CLONE_THREAD | grep -cE '= [0-9]+$' || true
}

if ! "$project1" "${set_options[@]}" "$work/plain" >"$work/out" 2>"$work/err"; then
  echo "the set without a busy thread was not recorded:" >&2
  cat "$work/err" >&2
  exit 1
fi

# busy_run NAME [VARIABLE=VALUE]: the set again, the busy thread preloaded
# (into the program only, not into strace) and the variable set.
busy_run() {
  local name=$1 status=0 started
  local marks=$work/$name.marks
  mkdir "$marks"
  local environment=(-E LD_PRELOAD="$busy" -E PROJECT1_BUSY_HEAP_MARKS="$marks")
  [[ $# -gt 1 ]] && environment+=(-E "$2")
  strace -ff -qq -e trace=process -e signal=none -o "$work/$name.trace" "${environment[@]}" \
    "$project1" "${set_options[@]}" "$work/$name" >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$name: the set beside a busy thread ended with status $status:" >&2
    cat "$work/err" >&2
    failed=1
    return
  fi
  started=$(processes_started "$work/$name.trace")
  if [[ $started -ne $wanted ]]; then
    echo "$name: started $started processes, not $wanted: a worker retired early" >&2
    failed=1
  fi
  local busy_processes
  busy_processes=$(find "$marks" -type f | wc -l)
  if [[ $busy_processes -ne $started ]]; then
    echo "$name: the busy thread ran in $busy_processes of the $started processes, so this shows nothing:" >&2
    cat "$work/err" >&2
    failed=1
  fi
  # The recordings and words.tsv; set.json states the folder and the date.
  if ! diff -r --exclude=set.json "$work/plain" "$work/$name" >"$work/diff"; then
    echo "$name: the set differs from the one recorded without a busy thread:" >&2
    head -5 "$work/diff" >&2
    failed=1
  fi
}

if [[ $arenas == arenas ]]; then
  busy_run arenas
else
  busy_run one_arena MALLOC_ARENA_MAX=1
fi
exit $failed

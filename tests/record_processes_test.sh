#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The processes a command starts, as strace sees them: the voice is looked up
# once a run, however many parts of it need the voice (its spelling
# dictionary's language for --no-real-words, its id for the recording), and
# --record starts one worker a --jobs beside that look-up; the set is still
# recorded whole.
#   record_processes_test.sh PROJECT1 SYLLABLE_LIST
set -euo pipefail
project1=$1 list=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The processes (not threads) the program and its children started, from
# one trace a process (-ff: in one file, strace splits a call that another
# process interrupts into "<unfinished ...>" and "<... resumed>" lines).
process_calls() {
  cat "$1".* | grep -E '(clone|clone3|fork|vfork)\(' | grep -v CLONE_THREAD
}
processes_started() {
  process_calls "$1" | grep -cE '= [0-9]+$' || true
}

# expect_processes WANTED WORDS_LISTED ARGUMENTS...
expect_processes() {
  local wanted=$1 listed=$2
  shift 2
  local folder=$work/set$RANDOM
  local trace=$work/trace$RANDOM
  local status=0
  # A sanitizer build's leak checker cannot run under a tracer; the leaks
  # are the other tests' to find.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -ff -qq -e trace=process -e signal=none -o "$trace" \
    "$project1" --syllables "$list" --seed 5 "$@" ${listed:+--record "$folder"} >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "Project1 $* ended with status $status:" >&2
    cat "$work/err" >&2
    failed=1
    return
  fi
  local started
  started=$(processes_started "$trace")
  if [[ $started -ne $wanted ]]; then
    echo "Project1 $* started $started processes, not $wanted; strace saw:" >&2
    process_calls "$trace" >&2
    failed=1
  fi
  if [[ -n $listed ]]; then
    local rows
    rows=$(($(wc -l <"$folder/words.tsv") - 1))
    if [[ $rows -ne $listed ]]; then
      echo "Project1 $* listed $rows words, not $listed" >&2
      failed=1
    fi
  fi
}

# words      look-up  workers
expect_processes 1 "" --words 20 --no-real-words
expect_processes 0 "" --words 20
expect_processes 2 20 --words 20 --jobs 1
expect_processes 2 20 --words 20 --jobs 1 --no-real-words
expect_processes 4 60 --words 60 --jobs 3 --no-real-words
expect_processes 4 60 --words 60 --jobs 3 --no-real-words --dictionary ru_RU
exit $failed

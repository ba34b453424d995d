#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The default number of --record workers under a memory limit the kernel
# enforces: the program runs inside a memory control group of its own (made
# here, as a container or `systemd-run -p MemoryMax=` would make it), and
# with Festival's Russian voice starts no more workers than the limit holds
# at a worker's peak, while espeak-ng's small workers are still one a CPU;
# each set is recorded whole, and no worker's peak exceeds the figure the
# count is made from. Needs root and a writable memory hierarchy (77: skip).
#   memory_workers_test.sh PROJECT1 SYLLABLE_LIST
set -euo pipefail
project1=$1 list=$2
voice=msu_ru_nsh_clunits
peak_mib=430
limit_mib=1200  # holds two such workers, not three
words=200       # enough for 12 workers

skip() { echo "skipped: $*" >&2; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "not root"
[[ -d /usr/share/festival/voices/russian/$voice ]] || skip "no $voice"
[[ $(nproc) -ge 4 ]] || skip "fewer than four CPUs"

# The memory group this shell is in, and where its limit is written.
group_folder() {
  local v1 v2
  v1=$(sed -n 's/^[0-9]*:memory:\(.*\)$/\1/p' /proc/self/cgroup)
  if [[ -n $v1 && -w /sys/fs/cgroup/memory$v1 ]]; then
    echo "/sys/fs/cgroup/memory${v1%/} memory.limit_in_bytes"
    return
  fi
  v2=$(sed -n 's/^0::\(.*\)$/\1/p' /proc/self/cgroup)
  if [[ -n $v2 && -f /sys/fs/cgroup${v2%/}/cgroup.subtree_control ]] &&
    grep -qw memory "/sys/fs/cgroup${v2%/}/cgroup.subtree_control"; then
    echo "/sys/fs/cgroup${v2%/} memory.max"
  fi
}
read -r parent limit_file < <(group_folder) || true
[[ -n ${parent:-} ]] || skip "no writable memory control group"

work=$(mktemp -d)
group=$parent/project1-test-$$
mkdir "$group" || skip "cannot make a control group in $parent"
cleanup() {
  rmdir "$group" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
echo $((limit_mib * 1024 * 1024)) >"$group/$limit_file"
failed=0

# record NAME ARGUMENTS...: the program in the group (the limited shell
# execs it), its report in $work/NAME.err.
record() {
  local name=$1
  shift
  local status=0
  PROJECT1_RECORD_REPORT=1 bash -c 'echo $$ >"$1/cgroup.procs" && shift && exec "$@"' sh "$group" \
    "$project1" --syllables "$list" --seed 7 --words "$words" --quiet --record "$work/$name" "$@" \
    >/dev/null 2>"$work/$name.err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "Project1 $* ended with status $status:" >&2
    cat "$work/$name.err" >&2
    failed=1
  fi
  local rows
  rows=$(($(wc -l <"$work/$name/words.tsv") - 1)) || rows=0
  if [[ $rows -ne $words ]]; then
    echo "Project1 $* listed $rows words, not $words" >&2
    failed=1
  fi
}
workers() { sed -n 's/^Project1 report: keeper .*workers=\([0-9]*\).*$/\1/p' "$work/$1.err"; }

record festival --voice "$voice"
wanted=$((limit_mib / peak_mib))
if [[ $(workers festival) != "$wanted" ]]; then
  echo "under a limit of $limit_mib MiB, $voice started $(workers festival) workers, not $wanted" >&2
  failed=1
fi
# The figure the count is made from holds for every worker.
while read -r kb; do
  if ((kb > peak_mib * 1024)); then
    echo "a $voice worker peaked at $kb kB, above the $peak_mib MiB it is counted at" >&2
    failed=1
  fi
done < <(sed -n 's/^Project1 report: worker .*peak_kb=\([0-9]*\).*$/\1/p' "$work/festival.err")
grep -h "^Project1 report" "$work/festival.err" >&2

record espeak --voice ru
cpus=$(nproc)
by_words=$(((words + 15) / 16))
wanted=$((cpus < by_words ? cpus : by_words))
if [[ $(workers espeak) != "$wanted" ]]; then
  echo "under a limit of $limit_mib MiB, espeak-ng's voice started $(workers espeak) workers, not $wanted" >&2
  failed=1
fi
exit $failed

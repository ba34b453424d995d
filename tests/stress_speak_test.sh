#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# --speak --stress, heard as a user hears it: the words played on the test's
# own sound server (own-services.sh --sound plain) are recorded from its
# monitor, and each heard word's loudness over time (read by sox) matches the
# same word recorded with --record and the same stress (which stress_record
# checks is spoken stressed there) better than with another stress;
# Festival's Russian voice, which takes the stress into files only, and an
# English voice are refused with --speak.
#   stress_speak_test.sh PROJECT1 SYLLABLE_LIST
set -uo pipefail
project1=$1 list=$2
work=$(mktemp -d)
recorder=
trap '[[ -n $recorder ]] && kill "$recorder" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if [[ -z "${PULSE_SERVER:-}" ]]; then
  echo "no sound server of the test's own (own-services.sh --sound plain)"
  exit 77
fi

# heard SEED N: the word of SEED spoken with --speak --stress N, recorded
# from the sink's monitor into $work/heard-SEED-N.wav.
heard() {
  local out=$work/heard-$1-$2.wav
  parec -d test_sink.monitor --rate=22050 --channels=1 --format=s16le --file-format=wav "$out" &
  recorder=$!
  # Listening before the word starts: the monitor's silence is flowing into
  # the file (a tenth of a second past its header), however busy the machine.
  local waited
  for waited in $(seq 200); do
    (($(stat -c %s "$out" 2>/dev/null || echo 0) > 4500)) && break
    sleep 0.05
  done
  "$project1" --words 1 --seed "$1" --syllables "$list" --stress "$2" --speak >/dev/null ||
    fail "--speak --stress $2 (seed $1) failed"
  # The plain sink renders ahead of the clock: the word is in the monitor
  # within its own length and that lead.
  sleep 2.5
  kill "$recorder" && wait "$recorder" 2>/dev/null
  recorder=
}

# envelope FILE: the sound of FILE as sox reads it (its silence at both ends
# cut), one RMS a 10 ms frame, on one line.
envelope() {
  sox "$1" -t raw -r 22050 -c 1 -b 16 -e signed-integer - silence 1 0.005 1% reverse silence 1 0.005 1% reverse |
    python3 -c '
import array, sys
s = array.array("h", sys.stdin.buffer.read())
f = 220
print(" ".join(str(int((sum(x * x for x in s[i:i + f]) / f) ** 0.5)) for i in range(0, len(s) - f + 1, f)))'
}

for seed in 3 8 13; do
  for n in 1 2 3; do
    "$project1" --words 1 --seed "$seed" --syllables "$list" --stress "$n" --record "$work/r-$seed-$n" --quiet \
      >/dev/null || fail "--record --stress $n (seed $seed) failed"
    file=$(awk -F'\t' 'NR == 2 {print $3}' "$work/r-$seed-$n/words.tsv")
    envelope "$work/r-$seed-$n/$file" >"$work/rec-$seed-$n"
    heard "$seed" "$n"
    envelope "$work/heard-$seed-$n.wav" >"$work/heard-$seed-$n"
  done
  # Each word heard matches the recording with its own stress (its
  # envelope's correlation at the best shift at least 0.95) better than
  # those with the other two.
  python3 - "$work" "$seed" <<'PY' || fail "seed $seed: the words heard are not those --record keeps with the same stress"
import sys
work, seed = sys.argv[1], sys.argv[2]
def read(name):
    return [float(x) for x in open(f"{work}/{name}").read().split()]
def match(a, b):
    best = 0
    for shift in range(-len(b) + 1, len(a)):
        pairs = [(a[i], b[i - shift]) for i in range(max(0, shift), min(len(a), len(b) + shift))]
        if len(pairs) < 0.8 * max(len(a), len(b)): continue
        xy = sum(x * y for x, y in pairs)
        xx = sum(x * x for x, _ in pairs) ** 0.5
        yy = sum(y * y for _, y in pairs) ** 0.5
        if xx and yy: best = max(best, xy / (xx * yy))
    return best
bad = 0
for n in (1, 2, 3):
    heard = read(f"heard-{seed}-{n}")
    scores = {m: match(heard, read(f"rec-{seed}-{m}")) for m in (1, 2, 3)}
    print(f"seed {seed} --stress {n}: heard against recorded --stress 1, 2, 3:",
          " ".join(f"{scores[m]:.3f}" for m in (1, 2, 3)))
    if scores[n] < 0.95 or any(scores[m] >= scores[n] for m in scores if m != n): bad = 1
sys.exit(bad)
PY
done

# refused WANTED ARGUMENTS...: status 2, the message naming WANTED.
refused() {
  local wanted=$1; shift
  local message status
  message=$("$project1" --words 1 --syllables "$list" --speak "$@" 2>&1 >/dev/null)
  status=$?
  [[ $status == 2 ]] || fail "$* gave status $status, not 2"
  grep -qF -- "$wanted" <<<"$message" || fail "$*: '$message' does not say '$wanted'"
}
refused "zle/ru" --stress 1 --voice en-us
# Without --speak or --record there is nothing to stress.
message=$("$project1" --words 1 --syllables "$list" --stress 1 2>&1 >/dev/null)
status=$?
[[ $status == 2 ]] || fail "--stress with --words alone gave status $status, not 2"
grep -qF -- "--record or --speak" <<<"$message" || fail "--stress with --words alone: '$message'"
if [[ -d /usr/share/festival/voices/russian/msu_ru_nsh_clunits ]]; then
  refused "--record" --stress 1 --voice msu_ru_nsh_clunits
fi
exit $failed

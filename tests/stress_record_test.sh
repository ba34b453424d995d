#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# --stress on a recorded set, as a user runs it: for each syllable asked for,
# espeak-ng's IPA of what was spoken stresses that syllable, words.tsv's last
# column says so, and the TextGrid's stressed vowels last longer than the
# word's other vowels that are not word-final; the same bytes on one worker
# and on four and under a UTF-8 locale; a syllable the words lack and a
# voice the rules do not serve are refused.
#   stress_record_test.sh PROJECT1 SYLLABLE_LIST [PART]
# PART runs one piece, so that ctest runs them side by side: 1, 2 or 3 (200
# words stressed on that syllable) or rest (the same bytes, a random stress,
# the refusals); without it, all of them.
set -uo pipefail
project1=$1 list=$2 part=${3:-all}
words=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# check_set FOLDER N: every row stressed on syllable N (by espeak-ng's IPA
# and by the stress column), stressed vowels >= 1.3 x the others.
check_set() {
  python3 - "$1" "$2" <<'PY' || return 1
import csv, glob, os, re, sys
folder, n = sys.argv[1], int(sys.argv[2])
vowels = set("aeiouyɑɐəɛɪɨʊʌɔæøœɵɯɤ")
def vowel_starts(ipa):
    # espeak-ng writes each Russian vowel as one letter
    return [i for i, c in enumerate(ipa) if c in vowels]
bad, stressed, other = 0, [], []
rows = list(csv.DictReader(open(os.path.join(folder, "words.tsv"), encoding="utf-8"), delimiter="\t"))
assert len(rows) >= 200, len(rows)
for row in rows:
    ipa = row["ipa"]
    mark = ipa.find("ˈ")
    starts = vowel_starts(ipa.replace("ˈ", "").replace("ˌ", ""))
    before = len(vowel_starts(ipa[:mark].replace("ˌ", ""))) if mark >= 0 else -1
    if mark < 0 or before != n - 1 or row["stress"] != str(n):
        print("row", row["number"], row["word"], ipa, "stress", row["stress"], "wanted", n); bad += 1
    grid = open(os.path.join(folder, row["file"][:-4] + ".TextGrid"), encoding="utf-8").read()
    tier = grid[grid.find('name = "phones"'):]
    spans = re.findall(r'xmin = ([\d.]+)\s+xmax = ([\d.]+)\s+text = "([^"]*)"', tier)
    vs = [float(b) - float(a) for a, b, t in spans if any(c in vowels for c in t)]
    if len(vs) < 3: print("row", row["number"], "phones", spans); bad += 1; continue
    stressed.append(vs[n - 1])
    other += [d for i, d in enumerate(vs[:-1]) if i != n - 1]
ratio = (sum(stressed) / len(stressed)) / (sum(other) / len(other))
print(f"--stress {n}: stressed vowels {ratio:.2f} x the others not word-final")
if ratio < 1.3: bad += 1
sys.exit(1 if bad else 0)
PY
}

for n in 1 2 3; do
  [[ $part == all || $part == "$n" ]] || continue
  out=$work/s$n
  "$project1" --words "$words" --seed 11 --syllables "$list" --stress "$n" --textgrid --record "$out" --quiet \
    >/dev/null || fail "--stress $n did not record"
  check_set "$out" "$n" || fail "--stress $n not spoken stressed on syllable $n"
done

[[ $part == all || $part == rest ]] || exit $failed

# The same bytes on one worker, on four and under a UTF-8 Russian locale.
"$project1" --words "$words" --seed 11 --syllables "$list" --stress random --textgrid --record "$work/j1" --jobs 1 \
  --quiet >/dev/null || fail "--jobs 1 did not record"
"$project1" --words "$words" --seed 11 --syllables "$list" --stress random --textgrid --record "$work/j4" --jobs 4 \
  --quiet >/dev/null || fail "--jobs 4 did not record"
# (set.json differs: it keeps the arguments, --jobs among them)
diff -r -x set.json "$work/j1" "$work/j4" || fail "--stress random differs between --jobs 1 and 4"
if locale -a | grep -qi '^ru_RU\.utf-\?8$'; then
  LC_ALL=ru_RU.UTF-8 "$project1" --words "$words" --seed 11 --syllables "$list" --stress random --textgrid \
    --record "$work/ru" --quiet >/dev/null || fail "ru_RU.UTF-8 did not record"
  cmp "$work/j1/words.tsv" "$work/ru/words.tsv" || fail "words.tsv differs under ru_RU.UTF-8"
fi
# A random stress takes every syllable.
for n in 1 2 3; do
  cut -f10 "$work/j1/words.tsv" | grep -qx "$n" || fail "--stress random never stressed syllable $n"
done

# refused WANTED_TEXT ARGUMENTS...: status 2, the message naming WANTED_TEXT.
refused() {
  local wanted=$1; shift
  local message status
  message=$("$project1" --words 3 --syllables "$list" --record "$work/refused$RANDOM" "$@" 2>&1 >/dev/null)
  status=$?
  [[ $status == 2 ]] || fail "$* gave status $status, not 2"
  grep -qF -- "$wanted" <<<"$message" || fail "$*: '$message' does not say '$wanted'"
}
refused "no syllable 4" --stress 4
refused "zle/ru" --stress 1 --voice en-us
refused "random" --stress middle
exit $failed

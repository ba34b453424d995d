#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# --stress with Festival's Russian voice, checked by the festival program
# itself: for each syllable asked for, the phones of each TextGrid are the
# segments festival speaks for the word when its lexicon holds the word
# stressed there (the voice's own entry format), festival's stress feature
# marks that syllable and no other; words.tsv's stress column and the ipa's
# mark say so. Without --stress the stress column is the syllable festival's
# own reading of the word stresses.
#   stress_festival_test.sh PROJECT1 SYLLABLE_LIST
set -uo pipefail
project1=$1 list=$2
voice=msu_ru_nsh_clunits
if ! command -v festival >/dev/null || [[ ! -d /usr/share/festival/voices/russian/$voice ]]; then
  echo "no festival program or no $voice (scripts/setup-deps --test installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
words=20

for n in 0 1 2 3; do
  stress=(--stress "$n")
  [[ $n == 0 ]] && stress=()
  "$project1" --words "$words" --seed 21 --syllables "$list" --voice "$voice" "${stress[@]}" --textgrid \
    --record "$work/s$n" --quiet >/dev/null || fail "--voice $voice ${stress[*]} did not record"
done

# festival's own segments for each word, with the word's entry stressed on
# syllable N (none: the voice's own reading), one line a word:
#   N word phone/stress phone/stress ...
python3 - "$work" "$words" >"$work/festival.scm" <<'PY'
import csv, os, sys
work, count = sys.argv[1], int(sys.argv[2])
print("(voice_msu_ru_nsh_clunits)")
print('(define (show n word utt) (format t "%s %s" n word)'
      ' (mapcar (lambda (s) (format t " %s/%s" (item.name s) (item.feat s "R:SylStructure.parent.stress")))'
      ' (utt.relation.items utt (quote Segment))) (format t "\\n"))')
for n in range(4):
    rows = list(csv.DictReader(open(os.path.join(work, f"s{n}", "words.tsv"), encoding="utf-8"), delimiter="\t"))
    assert len(rows) == count, (n, len(rows))
    for row in rows:
        if n:
            print(f'(lex.add.entry (list "{row["word"]}" (quote n) (list {n})))')
        print(f'(show {n} "{row["word"]}" (SynthText "{row["word"]}"))')
PY
festival -b "$work/festival.scm" >"$work/festival.out" 2>"$work/festival.err" || fail "festival: $(cat "$work/festival.err")"

python3 - "$work" <<'PY' || fail "the recorded words are not stressed as festival stresses them"
import csv, os, re, sys
work = sys.argv[1]
said = {}
for line in open(os.path.join(work, "festival.out"), encoding="utf-8"):
    fields = line.split()
    if len(fields) < 3 or not fields[0].isdigit(): continue
    segs = [f.rsplit("/", 1) for f in fields[2:]]
    said.setdefault((int(fields[0]), fields[1]), [(p, s) for p, s in segs if p != "pau"])
vowels = set("aeiouy")
durations = {n: [[], []] for n in (1, 2, 3)}
bad = 0
for n in range(4):
    folder = os.path.join(work, f"s{n}")
    for row in csv.DictReader(open(os.path.join(folder, "words.tsv"), encoding="utf-8"), delimiter="\t"):
        segs = said.get((n, row["word"]))
        if not segs:
            print("festival said nothing of", row["word"]); bad += 1; continue
        # the stressed syllable by festival: its vowels counted up to the
        # first vowel whose syllable has stress 1
        nuclei = [s for p, s in segs if p[0] in vowels]
        stressed = [i + 1 for i, s in enumerate(nuclei) if s == "1"]
        # (festival's own reading may stress no syllable: words.tsv says NA)
        if len(stressed) > 1 or (n and stressed != [n]):
            print(f"--stress {n}: festival's own stress of {row['word']}: {stressed}"); bad += 1; continue
        wanted = str(stressed[0]) if stressed else "NA"
        if row["stress"] != wanted:
            print(f"--stress {n}: {row['word']} has stress {row['stress']} in words.tsv, festival {wanted}"); bad += 1
        ipa = row["ipa"]
        ipa_vowels = "aɐeɪiɨoʊuə"
        mark = ipa.find("ˈ")
        before = sum(c in ipa_vowels for c in ipa[:mark]) + 1 if mark >= 0 else None
        if ipa.count("ˈ") != len(stressed) or (stressed and before != stressed[0]):
            print(f"--stress {n}: {row['word']}'s ipa {ipa} is not stressed on syllable {wanted}"); bad += 1
        grid = open(os.path.join(folder, row["file"][:-4] + ".TextGrid"), encoding="utf-8").read()
        tier = grid[grid.find('name = "phones"'):]
        phones = [t for t in re.findall(r'text = "([^"]*)"', tier) if t]
        if phones != [p for p, s in segs]:
            print(f"--stress {n}: {row['word']}: TextGrid {phones}, festival {[p for p, s in segs]}"); bad += 1
        if n:
            spans = re.findall(r'xmin = ([\d.]+)\s+xmax = ([\d.]+)\s+text = "([^"]*)"', tier)
            vs = [float(b) - float(a) for a, b, t in spans if t and t[0] in vowels]
            if len(vs) >= 3:
                durations[n][0].append(vs[n - 1])
                durations[n][1] += [d for i, d in enumerate(vs[:-1]) if i != n - 1]
for n in (1, 2, 3):
    stressed, other = durations[n]
    ratio = (sum(stressed) / len(stressed)) / (sum(other) / len(other))
    print(f"--stress {n}: stressed vowels {ratio:.2f} x the others not word-final")
    if ratio < 1.3: bad += 1
sys.exit(1 if bad else 0)
PY

# English still refuses, naming Festival's Russian voice among those it takes.
message=$("$project1" --words 3 --syllables "$list" --record "$work/en" --stress 1 --voice en-us 2>&1 >/dev/null)
status=$?
[[ $status == 2 ]] || fail "--stress with en-us gave status $status, not 2"
grep -qF "$voice" <<<"$message" || fail "the refusal '$message' does not name $voice"
exit $failed

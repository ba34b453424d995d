#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# espeak-ng's voice variants from the real program, against espeak-ng itself
# and measured by Praat: --list-voices --variants lists the variants espeak-ng
# has, with their genders, in a stable order; --list-voices names each voice's
# engine; a set recorded with ru+f3 says so in words.tsv and set.json, each
# word starts where espeak-ng's own does and lasts as long, its pitch stands
# to the plain voice's as espeak-ng's does, with the same bytes on one worker
# and four and on two runs; --speak with it is heard on the test's own sink
# at the variant's pitch; a variant that does not exist, or one on a
# Festival voice, is refused naming it and --list-voices --variants, before
# any file is written.
#   voice_variants_test.sh PROJECT1   (under own-services.sh --sound plain)
set -uo pipefail
project1=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export LC_ALL=C.UTF-8

# --- the variants, as espeak-ng lists them (its "!v/NAME" files, M or F)
"$project1" --list-voices --variants >"$work/variants" || fail "--list-voices --variants failed"
"$project1" --list-voices --variants >"$work/variants2"
cmp -s "$work/variants" "$work/variants2" || fail "two runs list the variants differently"
# A file's name may hold one blank ("Mr serious"); two part the columns.
espeak-ng --voices=variant | awk 'NR > 1 { g = $3; sub(/.*\//, "", g); f = substr($0, index($0, "!v/") + 3);
  sub(/  .*/, "", f); sub(/ +$/, "", f); print f "\t" (g == "M" ? "male" : g == "F" ? "female" : "-") }' | sort >"$work/theirs"
awk -F'\t' '{ print $1 "\t" $3 }' "$work/variants" | sort >"$work/ours"
diff "$work/theirs" "$work/ours" >/dev/null || { fail "variants differ from espeak-ng's"; diff "$work/theirs" "$work/ours" | head; }
[ "$(wc -l <"$work/variants")" -ge 90 ] || fail "only $(wc -l <"$work/variants") variants listed"
awk -F'\t' 'NF != 4 || $4 != "espeak-ng" { bad = 1 } END { exit bad }' "$work/variants" ||
  fail "a variant line is not variant, name, gender, espeak-ng"
awk -F'\t' '{ print tolower($1) }' "$work/variants" | LC_ALL=C sort -c 2>/dev/null ||
  fail "the variants are not in order of their names"

# --- the engine column: espeak-ng's ids as espeak-ng lists them, Festival's by its voice folders
"$project1" --list-voices >"$work/voices" || fail "--list-voices failed"
espeak-ng --voices | awk 'NR > 1 { print $5 }' | sort -u >"$work/espeak_ids"
awk -F'\t' '$4 == "espeak-ng" { print $3 }' "$work/voices" | sort -u >"$work/our_espeak_ids"
diff -q "$work/espeak_ids" "$work/our_espeak_ids" >/dev/null || fail "the voices of engine espeak-ng are not espeak-ng's"
for folder in /usr/share/festival/voices/*/*/; do
  [ -d "$folder" ] || continue
  name=$(basename "$folder")
  awk -F'\t' -v n="$name" '$3 == n && $4 == "festival" { found = 1 } END { exit !found }' "$work/voices" ||
    fail "Festival's voice $name is not listed with engine festival"
done
awk -F'\t' 'NF != 4 { bad = 1 } END { exit bad }' "$work/voices" || fail "a voice line has not four columns"

# --- a set with ru+f3
record() { "$project1" --words 8 --seed 21 --voice "$1" --quiet --record "$2" "${@:3}" >/dev/null; }
record ru+f3 "$work/f3" --jobs 1 || fail "--voice ru+f3 did not record"
record ru+f3 "$work/f3j4" --jobs 4 || fail "--voice ru+f3 --jobs 4 did not record"
record zle/ru+f3 "$work/f3again" --jobs 2 || fail "--voice zle/ru+f3 did not record"
record ru "$work/plain" || fail "--voice ru did not record"
# As the espeak-ng program takes it: "en" is the voice file gmw/en, though
# --voice en alone is the first voice of the language en in the list.
printf 'ba\nku\nzo\n' >"$work/latin.txt"
record en+m1 "$work/m1" --syllables "$work/latin.txt" || fail "--voice en+m1 did not record"
[ "$(awk -F'\t' 'NR > 1 { print $4 }' "$work/m1/words.tsv" | sort -u)" = "gmw/en+m1" ] ||
  fail "--voice en+m1 is not gmw/en+m1 in words.tsv"
for other in f3j4 f3again; do
  for f in "$work/f3"/*.wav "$work/f3/words.tsv"; do
    cmp -s "$f" "$work/$other/$(basename "$f")" || fail "$other: $(basename "$f") differs from one worker's"
  done
done
python3 - "$work/f3" <<'PY' || fail "words.tsv or set.json does not name the voice ru+f3"
import csv, json, os, sys
folder = sys.argv[1]
rows = list(csv.DictReader(open(os.path.join(folder, "words.tsv"), encoding="utf-8"), delimiter="\t"))
voice = json.load(open(os.path.join(folder, "set.json"), encoding="utf-8"))["voice"]
ok = len(rows) == 8 and all(r["voice"] == "zle/ru+f3" for r in rows) and voice["id"] == "zle/ru+f3" and voice["language"] == "ru"
if not ok: print(rows[:1], voice)
sys.exit(0 if ok else 1)
PY
cat >"$work/f0.praat" <<'PRAAT'
form F0
  sentence file
endform
s = Read from file: file$
p = To Pitch: 0, 60, 600
m = Get quantile: 0, 0, 0.5, "Hertz"
writeInfoLine: fixed$(m, 2)
PRAAT
f0() { praat --run "$work/f0.praat" "$1"; }
# Each word: espeak-ng's own synthesis with and without the variant.
tail -n +2 "$work/f3/words.tsv" | while IFS=$'\t' read -r number word file _; do
  espeak-ng -z -v zle/ru+f3 -s 175 -a 100 -w "$work/e_f3.wav" "$word"
  espeak-ng -z -v zle/ru -s 175 -a 100 -w "$work/e_plain.wav" "$word"
  python3 - "$work/f3/$file" "$work/e_f3.wav" <<'PY' || fail "$file ($word): the sound does not start or last as espeak-ng's ru+f3"
import struct, sys, wave
def samples(path):
    w = wave.open(path); n = w.getnframes()
    return struct.unpack('<%dh' % n, w.readframes(n)), w.getframerate()
(ours, rate), (theirs, _) = samples(sys.argv[1]), samples(sys.argv[2])
onset = lambda a: next(i for i, x in enumerate(a) if abs(x) > 30)
last = lambda a: len(a) - next(i for i, x in enumerate(reversed(a)) if abs(x) > 30)
o, t = onset(ours), onset(theirs)
dur_o, dur_t = (last(ours) - o) / rate, (last(theirs) - t) / rate
print(f"onset {o} vs {t}, sound {dur_o:.3f} s vs {dur_t:.3f} s")
# espeak-ng ends the utterance of a voice with an echo (f3's) on a whole
# buffer of samples, and its own program asks for buffers of another length
# than the library's users: the ends may differ by over one buffer (50 ms).
sys.exit(0 if abs(o - t) <= rate * 0.002 and abs(dur_o - dur_t) <= 0.075 else 1)
PY
  echo "$(f0 "$work/f3/$file") $(f0 "$work/plain/$file") $(f0 "$work/e_f3.wav") $(f0 "$work/e_plain.wav")"
done >"$work/pitches" || fail "a word could not be measured"
grep -v '^onset' "$work/pitches" | grep -v FAIL >"$work/f0s"
grep FAIL "$work/pitches" && failed=1
awk '{ ours += $1 / $2; theirs += $3 / $4; n++ }
     END { o = ours / n; t = theirs / n; printf "pitch ru+f3 / ru: ours %.2f, espeak-ng %.2f\n", o, t;
           exit !(n == 8 && o > 1.5 && o / t > 0.85 && o / t < 1.15) }' "$work/f0s" ||
  fail "the variant's pitch does not stand to the plain voice's as espeak-ng's does"

# --- --speak with the variant, heard on the test's own sink (own-services.sh
# --sound plain) and measured by Praat against the plain voice spoken so.
heard() {  # VOICE FILE: the set spoken with VOICE, as the sink's monitor recorded it
  parecord --device=test_sink.monitor --file-format=wav --channels=1 --rate=22050 "$2" &
  local recorder=$!
  sleep 0.5
  "$project1" --words 3 --seed 21 --voice "$1" --speak >/dev/null || fail "--speak --voice $1 failed"
  sleep 0.3
  kill "$recorder"; wait "$recorder" 2>/dev/null
}
if [ -n "${PULSE_SERVER:-}" ]; then
  heard ru+f3 "$work/heard_f3.wav"
  heard ru "$work/heard_plain.wav"
  spoken=$(f0 "$work/heard_f3.wav") plain=$(f0 "$work/heard_plain.wav")
  awk -v v="$spoken" -v p="$plain" 'BEGIN { printf "heard: ru+f3 %.1f Hz, ru %.1f Hz\n", v, p; exit !(p > 50 && v / p > 1.5) }' ||
    fail "--speak --voice ru+f3 was not heard with the variant's pitch"
else
  echo "SKIP (--speak): no sound server of the test's own (own-services.sh --sound plain)"
fi

# --- refusals, before any file is written
refused() {  # VOICE WORD...: status 2, the message holding each WORD, no folder made
  local voice=$1; shift
  "$project1" --words 3 --seed 1 --voice "$voice" --record "$work/refused" >/dev/null 2>"$work/err"
  local status=$?
  [ "$status" = 2 ] || fail "--voice $voice: status $status, not 2"
  for want in "$@"; do grep -qF -- "$want" "$work/err" || fail "--voice $voice: the message lacks \"$want\": $(cat "$work/err")"; done
  [ ! -e "$work/refused" ] || fail "--voice $voice: the set's folder was made"
}
refused ru+nosuch nosuch "--list-voices --variants"
refused en+F9 F9 "--list-voices --variants"
if awk -F'\t' '$3 == "msu_ru_nsh_clunits" { found = 1 } END { exit !found }' "$work/voices"; then
  refused msu_ru_nsh_clunits+f3 msu_ru_nsh_clunits f3 "--list-voices --variants"
fi
"$project1" --variants >/dev/null 2>&1; [ $? = 2 ] || fail "--variants without --list-voices is not refused"

exit $failed

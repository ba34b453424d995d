#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How word-like made words are, checked against a reference written here in
plain Python: the Levenshtein distance by its textbook table to every entry,
the neighbours and letter pairs counted entry by entry.

    word_measures_test.py MEASURING_PROGRAM

The lexicons are made here from a fixed seed: words built of Russian
syllables, some in capitals and some twice (a lexicon holds each word once,
in lower case), with and without frequencies per million; the measured words
are made the same way, with real entries among them (an entry is not its own
neighbour), words with many entries at one distance (ties at the 20th), a
word of one letter, one with a letter no entry holds, and a lexicon of fewer
than 20 entries. Every figure must equal the reference's to its last
decimal, and the output must be the same bytes over 1 and 4 threads and
under a UTF-8 and a CP1251 locale (each given its own encoding's files).
Ranges of old20 and neighbours keep exactly the words whose reference
figures lie in them, ends included; a range that is not one is refused.
"""
import os
import random
import subprocess
import sys
import tempfile

SYLLABLES = ("ба бо бу ва ви да до ду жа за зо ка ко ку ла ли ло ма ми мо на но ну па по ра ри ро са "
             "со та то ту фа ха ча ша ща ёж ль ый").split()


def distance(a, b):
    above = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        row = [i] + [0] * len(b)
        for j in range(1, len(b) + 1):
            row[j] = min(above[j - 1] + (a[i - 1] != b[j - 1]), above[j] + 1, row[j - 1] + 1)
        above = row
    return above[len(b)]


def reference(word, entries):
    """(old20, neighbours, bigram) of word against {entry: weight}."""
    word = word.lower()
    distances = sorted(d for d in (distance(word, e) for e in entries) if d > 0)
    nearest = distances[:20]
    old20 = sum(nearest) / len(nearest) if nearest else None
    neighbours = sum(1 for e in entries
                     if len(e) == len(word) and sum(x != y for x, y in zip(e, word)) == 1)
    pairs = [word[i - 1:i + 1] for i in range(1, len(word))]
    counts = [sum(w * sum(1 for k in range(1, len(e)) if e[k - 1:k + 1] == p) for e, w in entries.items())
              for p in pairs]
    bigram = sum(counts) / len(pairs) if pairs else None
    fmt = lambda v: "NA" if v is None else "%.2f" % v
    return "%s\t%s\t%d\t%s" % (word, fmt(old20), neighbours, fmt(bigram)), old20, neighbours


def make_word(rng, count):
    return "".join(rng.choice(SYLLABLES) for _ in range(count))


def lexicon_lines(rng, size, weighted):
    words = [make_word(rng, rng.randint(1, 4)) for _ in range(size)]
    words += [w.upper() for w in words[:15]] + words[15:30]  # the same words again
    words += ["кот", "кит", "кет", "кат", "кут", "кто", "ток"] + ["ма" + s for s in SYLLABLES]
    rng.shuffle(words)
    if not weighted:
        return ["%s" % w for w in words]
    # Frequencies of halves and quarters: sums exact in binary, in any order.
    return ["%s\t%s" % (w, rng.choice(["0", "1", "2.5", "12.25", "100", "0.75", "3."])) for w in words]


def entries_of(lines):
    entries = {}
    for line in lines:
        word, _, freq = line.partition("\t")
        # Each entry once; with frequencies, one word written twice sums them.
        entries[word.lower()] = entries.get(word.lower(), 0) + float(freq) if freq else 1
    return entries


def measured_words(rng, lines):
    made = [make_word(rng, 3) for _ in range(40)]
    real = [l.partition("\t")[0] for l in lines[:10]]
    return made + real + ["кот", "мама", "ма", "к", "кошq", "ёжик", "ЁЖ"]


def run(program, lexicon, words, locale, threads, encoding, extra=()):
    env = dict(os.environ, LC_ALL=locale, LANGUAGE="")
    out = subprocess.run([program, "--lexicon", lexicon, "--threads", str(threads)] + list(extra),
                         input="\n".join(words).encode(encoding, errors="replace") + b"\n",
                         capture_output=True, env=env, check=False)
    if out.returncode != 0:
        raise SystemExit("FAIL: %s under %s: %s" % (lexicon, locale, out.stderr.decode("utf-8", "replace")))
    return out.stdout


def check_lexicon(program, folder, name, lines, words):
    failures = 0
    entries = entries_of(lines)
    figures = [reference(w, entries) for w in words]
    expected = "".join("%s\t%s\n" % (w, f[0].partition("\t")[2]) for w, f in zip(words, figures))
    outputs = {}
    for locale, encoding in (("C.UTF-8", "utf-8"), ("ru_RU.CP1251", "cp1251")):
        path = os.path.join(folder, "%s.%s.txt" % (name, encoding))
        with open(path, "wb") as f:
            f.write("\n".join(lines).encode(encoding) + b"\n")
        for threads in (1, 4):
            outputs[(locale, threads)] = run(program, path, words, locale, threads, encoding)
    got = outputs[("C.UTF-8", 1)].decode("utf-8")
    for want_line, got_line in zip(expected.splitlines(), got.splitlines()):
        if want_line != got_line:
            print("FAIL: %s: reference %r, program %r" % (name, want_line, got_line))
            failures += 1
    if len(expected.splitlines()) != len(got.splitlines()):
        print("FAIL: %s: %d lines from the program, %d words" % (name, len(got.splitlines()), len(words)))
        failures += 1
    for key, output in outputs.items():
        if output != outputs[("C.UTF-8", 1)]:
            print("FAIL: %s: other bytes under %s with %d threads" % (name, key[0], key[1]))
            failures += 1
    exact = [(f[1], f[2]) for f in figures]
    return failures + check_ranges(program, os.path.join(folder, "%s.utf-8.txt" % name), name, expected, exact, words)


def in_range(value, text):
    """value (the reference's own figure, None for none) in "MIN:MAX"."""
    low, _, high = text.partition(":")
    if value is None:
        return False
    return (not low or value >= float(low)) and (not high or value <= float(high))


def check_ranges(program, lexicon, name, expected, exact, words):
    failures = 0
    rows = [line.split("\t") for line in expected.splitlines()]
    old20s = sorted({r[1] for r in rows if r[1] != "NA"})
    # Ends that are figures some words have, so "ends included" is tried.
    chosen = [("--old20", "%s:%s" % (old20s[len(old20s) // 4], old20s[3 * len(old20s) // 4])),
              ("--old20", ":%s" % old20s[len(old20s) // 2]), ("--old20", "%s:" % old20s[-1]),
              ("--neighbours", "1:"), ("--neighbours", ":0"), ("--neighbours", "2:4")]
    for option, text in chosen:
        column = 0 if option == "--old20" else 1
        want = "".join("\t".join(r) + "\n" for r, e in zip(rows, exact) if in_range(e[column], text))
        got = run(program, lexicon, words, "C.UTF-8", 2, "utf-8", [option, text]).decode("utf-8")
        if got != want:
            print("FAIL: %s %s %s: kept %d words, the reference %d" % (name, option, text, len(got.splitlines()),
                                                                  len(want.splitlines())))
            failures += 1
        if not want:
            print("FAIL: %s %s %s keeps no word: the range shows nothing" % (name, option, text))
            failures += 1
    for bad in ("3:2", ":", "1,5:2", "abc", "inf:", "2"):
        out = subprocess.run([program, "--lexicon", lexicon, "--old20", bad], input=b"", capture_output=True)
        if out.returncode != 2:
            print("FAIL: the range %r was taken (status %d)" % (bad, out.returncode))
            failures += 1
    return failures


def main():
    program = sys.argv[1]
    rng = random.Random(20260101)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, size, weighted in (("plain", 1500, False), ("weighted", 1500, True), ("small", 8, False)):
            lines = lexicon_lines(rng, size, weighted)
            if name == "small":
                lines = lines[:12]
            words = measured_words(rng, lines)
            # Ties at the 20th distance: every "ма"+syllable entry lies one
            # substitution from "мамо" and "мама", more than 20 of them.
            failures += check_lexicon(program, folder, name, lines, words)
    if failures:
        sys.exit(1)
    print("all figures equal the reference's")


if __name__ == "__main__":
    main()

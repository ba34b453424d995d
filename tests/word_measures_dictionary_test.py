#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The measures against the whole Russian spelling dictionary, for 50 words
(25 of its own forms, 25 made of the shipped syllables), held to what plain
Python finds in the dictionary's forms:

    word_measures_dictionary_test.py MEASURING_PROGRAM SYLLABLE_LIST

  - neighbours: every word one letter changed, looked up among the forms;
  - bigram: every letter pair of every form counted;
  - old20: the forms at distance 1 and 2, found by making every string one
    and two edits away (over the forms' letters) and looking each up. Where
    20 lie within 2, old20 must equal their mean to the last decimal; where
    fewer do, it must be at least what the rest at distance 3 would give.
The forms are the program's own list of the dictionary (--forms), which the
lexicon test holds to Hunspell's word.
"""
import collections
import os
import random
import subprocess
import sys


def edits1(word, letters):
    out = set()
    for i in range(len(word) + 1):
        head, tail = word[:i], word[i:]
        if tail:
            out.add(head + tail[1:])
            for c in letters:
                out.add(head + c + tail[1:])
        for c in letters:
            out.add(head + c + tail)
    out.discard(word)
    return out


def main():
    program, syllable_list = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
    forms = subprocess.run([program, "--dictionary", "ru_RU", "--forms"], capture_output=True, env=env,
                           check=True).stdout.decode("utf-8").split("\n")[:-1]
    lexicon = set(forms)
    if len(lexicon) != len(forms) or len(forms) < 1_000_000:
        raise SystemExit("FAIL: %d forms, %d distinct: not the whole dictionary, each once" % (len(forms), len(lexicon)))
    letters = sorted({c for f in forms for c in f})
    pairs = collections.Counter()
    for f in forms:
        for i in range(1, len(f)):
            pairs[f[i - 1:i + 1]] += 1

    rng = random.Random(36)
    syllables = [l.strip() for l in open(syllable_list, encoding="utf-8") if l.strip()]
    words = rng.sample(forms, 25) + ["".join(rng.choice(syllables) for _ in range(3)) for _ in range(25)]
    out = subprocess.run([program, "--dictionary", "ru_RU", "--threads", "3"], input="\n".join(words).encode() + b"\n",
                         capture_output=True, env=env, check=True).stdout.decode("utf-8").splitlines()
    failures = 0
    settled = 0
    for word, line in zip(words, out):
        got_word, old20, neighbours, bigram = line.split("\t")
        n = sum(1 for i in range(len(word)) for c in letters if c != word[i] and word[:i] + c + word[i + 1:] in lexicon)
        b = "%.2f" % (sum(pairs[word[i - 1:i + 1]] for i in range(1, len(word))) / (len(word) - 1))
        d1 = edits1(word, letters)
        at1 = len(d1 & lexicon)
        at2 = 0
        if at1 < 20:
            d2 = set()
            for x in d1:
                d2 |= edits1(x, letters)
            d2 -= d1
            d2.discard(word)
            at2 = len(d2 & lexicon)
        if at1 + at2 >= 20:
            settled += 1
            want_old20 = "%.2f" % ((min(at1, 20) + 2 * min(at2, 20 - min(at1, 20))) / 20)
            old20_ok = old20 == want_old20
        else:
            want_old20 = ">= %.2f" % ((at1 + 2 * at2 + 3 * (20 - at1 - at2)) / 20)
            old20_ok = float(old20) >= (at1 + 2 * at2 + 3 * (20 - at1 - at2)) / 20 - 1e-9
        if got_word != word or int(neighbours) != n or bigram != b or not old20_ok:
            print("FAIL: %s: program %s %s %s %s, reference %s %d %s" % (word, got_word, old20, neighbours, bigram,
                                                                       want_old20, n, b))
            failures += 1
    if len(out) != len(words):
        print("FAIL: %d lines for %d words" % (len(out), len(words)))
        failures += 1
    if settled < 15:
        print("FAIL: only %d words had 20 forms within two edits: old20 was hardly checked" % settled)
        failures += 1
    if failures:
        sys.exit(1)
    print("50 words: all figures as plain Python finds them (old20 exact for %d)" % settled)


main()

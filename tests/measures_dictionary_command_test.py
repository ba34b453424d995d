#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The measures against the default lexicon, as a user asks for them (no
--lexicon: every form of the Russian spelling dictionary), held to what plain
Python finds in the dictionary's own files:

    measures_dictionary_command_test.py PROGRAM SYLLABLE_LIST recorded|printed

The forms are made here from hunspell-ru's .dic and .aff, read by this
script: each stem, and each suffix rule of its flags whose condition its end
meets (the strip taken off, the affix put on), lower-cased, each form once.
(Hunspell's own unmunch is no reference: it reads a rule's condition byte by
byte, so in this UTF-8 dictionary a class such as [лнртв] is a set of bytes,
and it misses forms Hunspell spells.) For 50 words, 30 made from the shipped
list and recorded (`recorded`) and 20 from syllables of real words (two of
them real words, which are not their own neighbours) and printed
(`printed`), each half a test of its own, since both halves take long:
  - old20 by the Levenshtein table walked over the sorted forms, a shared
    prefix computed once and a prefix left once no cell is within the bound
    (the bound raised until 20 forms lie within it): exact, no estimate;
  - neighbours by every one-letter substitution looked up among the forms;
  - bigram by every letter pair of every form counted;
each to its last decimal, and set.json names the .dic and .aff the package
installs with their SHA-256 (sha256sum).
"""
import bisect
import collections
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

# Syllables of real words: one word in twelve they make is one (тамара,
# макака), and the seed below draws two.
REAL_SYLLABLES = "ра ма ка на та".split()


def package_files():
    """hunspell-ru's Russian .dic and .aff, as dpkg lists them."""
    listed = subprocess.run(["dpkg", "-L", "hunspell-ru"], capture_output=True, check=True).stdout.decode()
    paths = [p for p in listed.split("\n") if re.search(r"/ru_RU\.(dic|aff)$", p) and os.path.isfile(p)]
    dic = [p for p in paths if p.endswith(".dic")]
    aff = [p for p in paths if p.endswith(".aff")]
    if not dic or not aff:
        raise SystemExit("FAIL: hunspell-ru lists no ru_RU.dic and ru_RU.aff: %s" % paths)
    return dic[0], aff[0]


def suffix_rules(aff_path):
    """{flag: [(strip, add, condition regex)]}; a dictionary with prefixes,
    two-level affixes or flags other than single letters is not read here."""
    rules = collections.defaultdict(list)
    with open(aff_path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#")[0].split()
            if not fields:
                continue
            if fields[0] in ("PFX", "FLAG", "NEEDAFFIX", "COMPOUNDFLAG", "CIRCUMFIX", "FULLSTRIP"):
                raise SystemExit("FAIL: the .aff has %s, which this reference does not read" % fields[0])
            if fields[0] != "SFX" or len(fields) < 5:
                continue
            flag, strip, add, condition = fields[1], fields[2], fields[3], fields[4]
            if "/" in add:
                raise SystemExit("FAIL: a two-level suffix (%s), which this reference does not read" % add)
            rules[flag].append(("" if strip == "0" else strip, "" if add == "0" else add,
                                re.compile("(?:%s)$" % condition)))
    return rules


def dictionary_forms(dic_path, aff_path):
    rules = suffix_rules(aff_path)
    forms = set()
    with open(dic_path, encoding="utf-8") as f:
        next(f)  # the count of stems
        for line in f:
            stem, _, flags = line.strip().partition("/")
            if not stem:
                continue
            forms.add(stem.lower())
            for flag in flags:
                for strip, add, condition in rules.get(flag, ()):
                    # Without FULLSTRIP (refused above) a rule leaves a letter of the stem.
                    if len(stem) > len(strip) and stem.endswith(strip) and condition.search(stem):
                        forms.add((stem[:len(stem) - len(strip)] + add).lower())
    return sorted(forms)


def distances_within(word, forms, bound):
    """The distances 1 ... bound from word to the forms (sorted): each
    form's table shares the rows of the prefix it has in common with the
    one before it; a prefix whose row has no cell within the bound is
    passed over with every form under it."""
    m = len(word)
    rows = [list(range(m + 1))]
    path = ""
    found = []
    i = 0
    while i < len(forms):
        form = forms[i]
        common = 0
        while common < min(len(path), len(form)) and path[common] == form[common]:
            common += 1
        del rows[common + 1:]
        skipped = False
        for k in range(common, len(form)):
            c, above = form[k], rows[-1]
            row = [above[0] + 1]
            for j in range(1, m + 1):
                row.append(min(above[j - 1] + (word[j - 1] != c), above[j] + 1, row[j - 1] + 1))
            rows.append(row)
            if min(row) > bound:
                path = form[:k + 1]
                i = bisect.bisect_left(forms, path + "\U0010ffff", i)
                skipped = True
                break
        if skipped:
            continue
        path = form
        if 0 < rows[-1][m] <= bound:
            found.append(rows[-1][m])
        i += 1
    return found


def reference(word, forms, lexicon, letters, pairs):
    bound = 1
    while True:
        found = distances_within(word, forms, bound)
        if len(found) >= 20 or bound > len(word) + max(map(len, forms)):
            break
        bound += 1
    nearest = sorted(found)[:20]
    old20 = "%.2f" % (sum(nearest) / len(nearest))
    neighbours = sum(1 for i in range(len(word)) for c in letters
                     if c != word[i] and word[:i] + c + word[i + 1:] in lexicon)
    bigram = "%.2f" % (sum(pairs[word[i - 1:i + 1]] for i in range(1, len(word))) / (len(word) - 1))
    return [old20, str(neighbours), bigram]


def run(program, args):
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="", LANG="C.UTF-8")
    out = subprocess.run([program] + args, capture_output=True, env=env, check=False, timeout=900)
    if out.returncode != 0:
        raise SystemExit("FAIL: %s: status %d: %s" % (" ".join(args), out.returncode,
                                                      out.stderr.decode("utf-8", "replace")))
    return out.stdout.decode("utf-8")


def sha256sum(path):
    return subprocess.run(["sha256sum", path], capture_output=True, check=True).stdout.decode().split()[0]


def recorded_words(program, shipped, dic, aff):
    """The 30 words of the recorded set with their figures from words.tsv,
    and the failures of set.json's lexicon."""
    with tempfile.TemporaryDirectory() as folder:
        recorded = os.path.join(folder, "set")
        run(program, ["--words", "30", "--seed", "36", "--syllables", shipped, "--measures", "--record", recorded,
                      "--quiet"])
        with open(os.path.join(recorded, "words.tsv"), encoding="utf-8", newline="") as f:
            rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
        with open(os.path.join(recorded, "set.json"), encoding="utf-8") as f:
            lexicon_record = json.load(f).get("measures", {}).get("lexicon", {})
    failures = 0
    want_record = {"path": dic, "sha256": sha256sum(dic), "aff": aff, "aff_sha256": sha256sum(aff)}
    if {k: lexicon_record.get(k) for k in want_record} != want_record:
        failures += 1
        print("FAIL: set.json's lexicon %s, wanted %s" % (lexicon_record, want_record))
    return [(r["word"], [r["old20"], r["neighbours"], r["bigram"]]) for r in rows], failures


def printed_words(program):
    """The 20 words printed from the syllables of real words, with their figures."""
    with tempfile.TemporaryDirectory() as folder:
        real_list = os.path.join(folder, "real.txt")
        with open(real_list, "w", encoding="utf-8") as f:
            f.write("\n".join(REAL_SYLLABLES) + "\n")
        printed = run(program, ["--words", "20", "--seed", "6", "--syllables", real_list, "--measures"])
    return [(line.split("\t")[0], line.split("\t")[1:]) for line in printed.splitlines()]


def main():
    program, shipped, part = sys.argv[1], sys.argv[2], sys.argv[3]
    dic, aff = package_files()
    failures = 0
    if part == "recorded":
        measured, failures = recorded_words(program, shipped, dic, aff)
        wanted = 30
    elif part == "printed":
        measured = printed_words(program)
        wanted = 20
    else:
        raise SystemExit("FAIL: the part is recorded or printed, not %r" % part)
    if len(measured) != wanted:
        failures += 1
        print("FAIL: %d words measured, not %d" % (len(measured), wanted))

    forms = dictionary_forms(dic, aff)
    lexicon = set(forms)
    letters = sorted({c for f in forms for c in f})
    pairs = collections.Counter(f[i - 1:i + 1] for f in forms for i in range(1, len(f)))
    real = 0
    for word, got in measured:
        real += word in lexicon
        want = reference(word, forms, lexicon, letters, pairs)
        if got != want:
            failures += 1
            print("FAIL: %s: the program %s, the reference %s" % (word, got, want))
    if part == "printed" and real == 0:
        failures += 1
        print("FAIL: no real word among the 20: a word's being left out of its own figures went unchecked")
    if failures:
        sys.exit(1)
    print("%d words against %d forms (%d of them real words): every figure as plain Python finds it" %
          (len(measured), len(forms), real))


if __name__ == "__main__":
    main()

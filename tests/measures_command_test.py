#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's own --measures, --lexicon, --old20 and --neighbours, run as a
user runs them, its printed figures checked by the plain Python reference of
word_measures_test.py.

    measures_command_test.py PROGRAM

A small syllable list and lexicons built of the same syllables (so that
many words lie near entries): every printed figure must equal the
reference's to its last decimal; the bytes must be the same over --jobs 1
and 4 and under ru_RU.UTF-8 and C.UTF-8; a range keeps exactly the words of
the unfiltered draw (same seed) whose reference figures lie in it, in that
order; a range no word meets ends with status 1 saying how many were made;
a bad lexicon or range is refused with a message naming it.
"""
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from word_measures_test import entries_of, lexicon_lines, reference  # noqa: E402

LIST = "ба бо ва да ко ку ла ма мо на по ра со та ту".split()
WORDS = 80


def run(program, args, locale="C.UTF-8"):
    env = dict(os.environ, LC_ALL=locale, LANGUAGE="", LANG=locale)
    return subprocess.run([program] + args, capture_output=True, env=env, check=False, timeout=300)


def write(folder, name, lines, encoding="utf-8"):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write("".join(l + "\n" for l in lines).encode(encoding))
    return path


def fail(message):
    print("FAIL: " + message)
    return 1


def check_figures(program, base, lexicon, name, entries):
    """The figures equal the reference's; the same bytes over jobs and locales."""
    failures = 0
    outputs = {}
    for locale in ("C.UTF-8", "ru_RU.UTF-8"):
        for jobs in ("1", "4"):
            out = run(program, base + ["--lexicon", lexicon, "--measures", "--jobs", jobs], locale)
            if out.returncode != 0:
                return fail("%s under %s, --jobs %s: status %d: %s" %
                            (name, locale, jobs, out.returncode, out.stderr.decode("utf-8", "replace")))
            outputs[(locale, jobs)] = out.stdout
    first = outputs[("C.UTF-8", "1")]
    for key, output in outputs.items():
        if output != first:
            failures += fail("%s: other bytes under %s with --jobs %s" % (name, key[0], key[1]))
    lines = first.decode("utf-8").splitlines()
    if len(lines) != WORDS:
        failures += fail("%s: %d lines for %d words" % (name, len(lines), WORDS))
    for line in lines:
        word = line.split("\t")[0]
        want = reference(word, entries)[0]
        if line != want:
            failures += fail("%s: the program printed %r, the reference %r" % (name, line, want))
    return failures


def in_range(value, text):
    low, _, high = text.partition(":")
    return value is not None and (not low or value >= float(low)) and (not high or value <= float(high))


def check_ranges(program, base, lexicon, entries):
    """A range keeps, in draw order, exactly the in-range words of the plain draw."""
    failures = 0
    plain = run(program, base[:1] + ["2000"] + base[2:])
    drawn = plain.stdout.decode("utf-8").split()
    figures = [reference(w, entries) for w in drawn]
    for option, text in (("--old20", "1.5:2.2"), ("--old20", ":1.9"), ("--neighbours", "3:"), ("--neighbours", "1:2")):
        column = 1 if option == "--old20" else 2
        want = [w for w, f in zip(drawn, figures) if in_range(f[column], text)][:WORDS]
        if len(want) < WORDS:
            failures += fail("%s %s: only %d words of 2000 in range, the fixture shows too little" %
                             (option, text, len(want)))
            continue
        if want == drawn[:WORDS]:
            failures += fail("%s %s keeps every word: the range shows nothing" % (option, text))
        out = run(program, base + ["--lexicon", lexicon, option, text])
        got = out.stdout.decode("utf-8").split()
        if out.returncode != 0 or got != want:
            failures += fail("%s %s: status %d, kept %s, the reference %s" %
                             (option, text, out.returncode, got[:5], want[:5]))
    out = run(program, base + ["--lexicon", lexicon, "--neighbours", "500:"])
    err = out.stderr.decode("utf-8", "replace")
    if out.returncode != 1 or "Only 0 of the %d words" % WORDS not in err:
        failures += fail("a range no word meets: status %d, %r" % (out.returncode, err))
    return failures


def check_refusals(program, folder, base, lexicon):
    failures = 0
    empty = write(folder, "empty.txt", [])
    bad_frequency = write(folder, "bad-frequency.txt", ["кот\t12", "дом\tмного"])
    missing = os.path.join(folder, "missing.txt")
    cp1251 = write(folder, "cp1251.txt", ["кот", "дом"], "cp1251")
    cases = [
        (["--lexicon", missing, "--measures"], 1, ["missing.txt"]),
        (["--lexicon", empty, "--measures"], 1, ["empty.txt"]),
        (["--lexicon", bad_frequency, "--measures"], 1, ["bad-frequency.txt", "2"]),
        (["--lexicon", cp1251, "--measures"], 1, ["cp1251.txt", "1"]),
        (["--lexicon", lexicon, "--old20", "3:2"], 2, ["--old20", "3:2"]),
        (["--lexicon", lexicon, "--old20", "1,5:"], 2, ["--old20", "1,5:"]),
        (["--lexicon", lexicon, "--neighbours", ":"], 2, ["--neighbours"]),
        (["--lexicon", lexicon], 2, ["--lexicon"]),
    ]
    for args, status, named in cases:
        out = run(program, base + args)
        err = out.stderr.decode("utf-8", "replace")
        if out.returncode != status or not all(n in err for n in named) or out.stdout:
            failures += fail("%s: status %d (want %d), printed %r, said %r" %
                             (" ".join(args[-2:]), out.returncode, status, out.stdout[:40], err))
    return failures


def main():
    program = sys.argv[1]
    rng = random.Random(77)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        syllables = write(folder, "list.txt", LIST)
        base = ["--words", str(WORDS), "--seed", "11", "--syllables", syllables]
        for name, weighted in (("plain", False), ("weighted", True)):
            lines = lexicon_lines(rng, 900, weighted)
            lines += ["".join(rng.choice(LIST) for _ in range(3)) + ("\t1.5" if weighted else "") for _ in range(300)]
            lexicon = write(folder, name + ".txt", lines)
            entries = entries_of(lines)
            failures += check_figures(program, base, lexicon, name, entries)
            if not weighted:
                failures += check_ranges(program, base, lexicon, entries)
                failures += check_refusals(program, folder, base, lexicon)
    if failures:
        sys.exit(1)
    print("the printed figures equal the reference's; ranges and refusals as they should be")


if __name__ == "__main__":
    main()

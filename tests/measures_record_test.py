#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A recorded set's figures (--record with --measures, --old20, --neighbours),
run as a user runs it, read as a user's tools read it:

    measures_record_test.py PROGRAM

  - words.tsv's old20, neighbours and bigram columns equal the plain Python
    reference of word_measures_test.py to the last decimal, read by Python's
    csv and by R's read.delim, whose column types must be numeric (integer
    for neighbours), NA where a word has no figure;
  - set.json names the lexicon by its absolute path (given relative here)
    and its SHA-256 as sha256sum finds it, with the ranges kept and whether
    the bigram counts are weighted;
  - a range keeps only words whose reference figures lie in it;
  - the same words.tsv and WAVE bytes on one worker and on four, and under
    C.UTF-8, C and ru_RU.CP1251 (each given its own encoding's files).
"""
import csv
import glob
import hashlib
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from word_measures_test import entries_of, lexicon_lines, reference  # noqa: E402

LIST = "ба бо ва да ко ку ла ма мо на по ра со та ту".split()
WORDS = 70
COLUMNS = ("old20", "neighbours", "bigram")


def fail(message):
    print("FAIL: " + message)
    return 1


def run(program, args, cwd, locale="C.UTF-8"):
    env = dict(os.environ, LC_ALL=locale, LANGUAGE="", LANG=locale)
    return subprocess.run([program] + args, capture_output=True, env=env, cwd=cwd, check=False, timeout=600)


def write(path, lines, encoding="utf-8"):
    with open(path, "wb") as f:
        f.write("".join(l + "\n" for l in lines).encode(encoding))
    return path


def record(program, folder, name, args, locale="C.UTF-8"):
    """Records into folder/name; the status and standard error on failure."""
    out = run(program, args + ["--record", name, "--quiet"], folder, locale)
    if out.returncode != 0:
        return None, "status %d: %s" % (out.returncode, out.stderr.decode("utf-8", "replace"))
    return os.path.join(folder, name), None


def rows_of(set_folder):
    with open(os.path.join(set_folder, "words.tsv"), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def r_columns(set_folder):
    """R's read.delim of words.tsv: {column: (class, [values as text])}."""
    script = r'''
t <- read.delim(file.path(commandArgs(TRUE)[1], "words.tsv"), encoding = "UTF-8", quote = "",
                stringsAsFactors = FALSE)
for (name in c("old20", "neighbours", "bigram")) {
  v <- t[[name]]
  shown <- if (is.integer(v) || !is.numeric(v)) as.character(v) else ifelse(is.na(v), "NA", sprintf("%.2f", v))
  cat(name, class(v), paste(shown, collapse = " "), "\n", sep = "\t")
}
'''
    out = subprocess.run(["Rscript", "-e", script, set_folder], capture_output=True, check=False, timeout=120)
    if out.returncode != 0:
        raise SystemExit("FAIL: R could not read words.tsv: " + out.stderr.decode("utf-8", "replace"))
    columns = {}
    for line in out.stdout.decode("utf-8").splitlines():
        name, kind, values = line.split("\t")[:3]
        columns[name] = (kind, values.split(" "))
    return columns


def check_figures(set_folder, entries, name):
    """Every row's figures equal the reference's, by Python's csv and by R."""
    failures = 0
    rows = rows_of(set_folder)
    if not rows or any(c not in rows[0] for c in COLUMNS):
        return fail("%s: words.tsv has no measure columns: %s" % (name, list(rows[0]) if rows else "no rows"))
    wanted = [reference(row["word"], entries)[0].split("\t")[1:] for row in rows]
    for row, want in zip(rows, wanted):
        got = [row[c] for c in COLUMNS]
        if got != want:
            failures += fail("%s: %s has %s in words.tsv, the reference %s" % (name, row["word"], got, want))
    columns = r_columns(set_folder)
    for k, column in enumerate(COLUMNS):
        kind, values = columns.get(column, ("missing", []))
        want_kind = "integer" if column == "neighbours" else "numeric"
        if kind != want_kind:
            failures += fail("%s: R reads %s as %s, not %s" % (name, column, kind, want_kind))
        if values != [w[k] for w in wanted]:
            failures += fail("%s: R's %s %s, the reference %s" % (name, column, values[:6], [w[k] for w in wanted][:6]))
    return failures


def sha256sum(path):
    out = subprocess.run(["sha256sum", path], capture_output=True, check=True)
    return out.stdout.decode().split()[0]


def check_description(set_folder, lexicon, weighted, name, ranges=None):
    """set.json names the lexicon by absolute path and sha256sum's digest."""
    failures = 0
    with open(os.path.join(set_folder, "set.json"), encoding="utf-8") as f:
        measures = json.load(f).get("measures", {})
    got = measures.get("lexicon", {})
    want = {"path": os.path.abspath(lexicon), "sha256": sha256sum(lexicon), "weighted": weighted}
    if {k: got.get(k) for k in want} != want:
        failures += fail("%s: set.json's lexicon %s, wanted %s" % (name, got, want))
    for option, bounds in (ranges or {}).items():
        want_range = None if bounds is None else {"min": bounds[0], "max": bounds[1]}
        if measures.get(option + "_range", "absent") != want_range:
            failures += fail("%s: set.json's %s_range %s, wanted %s" %
                             (name, option, measures.get(option + "_range", "absent"), want_range))
    return failures


def set_bytes(set_folder):
    """words.tsv and every WAVE file, as bytes' digests."""
    paths = [os.path.join(set_folder, "words.tsv")] + sorted(glob.glob(os.path.join(set_folder, "*.wav")))
    return {os.path.basename(p): hashlib.sha256(open(p, "rb").read()).hexdigest() for p in paths}


def check_same_bytes(program, folder, base, lexicon_lines_, name):
    """One worker and four, C.UTF-8, C and ru_RU.CP1251: the same bytes."""
    failures = 0
    write(os.path.join(folder, "list-1251.txt"), LIST, "cp1251")
    write(os.path.join(folder, "lex-1251.txt"), lexicon_lines_, "cp1251")
    base_1251 = [a.replace("list.txt", "list-1251.txt").replace("lex.txt", "lex-1251.txt") for a in base]
    made = {}
    runs = (("--jobs 1", base + ["--jobs", "1"], "C.UTF-8"), ("--jobs 4", base + ["--jobs", "4"], "C.UTF-8"),
            ("C, --jobs 4", base + ["--jobs", "4"], "C"),
            ("ru_RU.CP1251, --jobs 4", base_1251 + ["--jobs", "4"], "ru_RU.CP1251"))
    for k, (label, args, locale) in enumerate(runs):
        set_folder, error = record(program, folder, "same-bytes-%d" % k, args, locale)
        if error:
            failures += fail("%s, %s: %s" % (name, label, error))
            continue
        made[label] = set_bytes(set_folder)
    first = made.get("--jobs 1")
    for label, digests in made.items():
        if len(digests) != WORDS + 1:
            failures += fail("%s, %s: %d files, not %d and the list" % (name, label, len(digests) - 1, WORDS))
        if digests != first:
            differing = sorted(k for k in digests if digests[k] != (first or {}).get(k))
            failures += fail("%s, %s: other bytes than with --jobs 1: %s" % (name, label, differing[:5]))
    return failures


def in_range(value, low, high):
    return value is not None and (low is None or value >= low) and (high is None or value <= high)


def check_range(program, folder, base, entries, option, low, high, measured):
    """Recorded with a range: every word's reference figure lies in it."""
    name = "%s %s:%s%s" % (option, "" if low is None else low, "" if high is None else high,
                           " --measures" if measured else "")
    text = "%s:%s" % ("" if low is None else low, "" if high is None else high)
    args = base + [option, text] + (["--measures"] if measured else [])
    set_folder, error = record(program, folder, "range-%s-%s%s" % (option.strip("-"), text, measured), args)
    if error:
        return fail("%s: %s" % (name, error))
    failures = 0
    rows = rows_of(set_folder)
    column = 1 if option == "--old20" else 2
    outside = [r["word"] for r in rows if not in_range(reference(r["word"], entries)[column], low, high)]
    if len(rows) != WORDS or outside:
        failures += fail("%s: %d rows, words out of range: %s" % (name, len(rows), outside[:5]))
    if measured:
        failures += check_figures(set_folder, entries, name)
    elif any(c in rows[0] for c in COLUMNS):
        failures += fail("%s: measure columns without --measures" % name)
    failures += check_description(set_folder, os.path.join(folder, "lex.txt"), False, name,
                                  {option.strip("-"): (low, high)})
    return failures


def check_no_figure(program, folder):
    """A word that is the lexicon's only entry has no old20: NA, which R
    reads as a missing number in a numeric column."""
    write(os.path.join(folder, "two.txt"), ["ба", "бо"])
    write(os.path.join(folder, "one-entry.txt"), ["бабаба"])
    args = ["--words", "40", "--seed", "3", "--syllables", "two.txt", "--lexicon", "one-entry.txt", "--measures"]
    set_folder, error = record(program, folder, "no-figure", args)
    if error:
        return fail("a lexicon of one entry: " + error)
    failures = 0
    words = [r["word"] for r in rows_of(set_folder)]
    if "бабаба" not in words or len(set(words)) < 2:
        return fail("the fixture drew %s: neither the entry nor other words among them" % sorted(set(words)))
    failures += check_figures(set_folder, entries_of(["бабаба"]), "a lexicon of one entry")
    old20 = r_columns(set_folder)["old20"][1]
    if "NA" not in old20:
        failures += fail("a lexicon of one entry: R reads no NA in old20: %s" % old20[:8])
    return failures


def main():
    program = os.path.abspath(sys.argv[1])
    rng = random.Random(36)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, "list.txt"), LIST)
        # Entries of the list's own syllables, so that many words lie near them.
        lines = lexicon_lines(rng, 700, False)
        lines += ["".join(rng.choice(LIST) for _ in range(3)) for _ in range(300)]
        lexicon = write(os.path.join(folder, "lex.txt"), lines)
        entries = entries_of(lines)
        # Given as a user in the folder may give it: relative, not normal.
        base = ["--words", str(WORDS), "--seed", "11", "--syllables", "list.txt", "--lexicon", "./sub/../lex.txt"]
        os.mkdir(os.path.join(folder, "sub"))
        set_folder, error = record(program, folder, "plain", base + ["--measures"])
        if error:
            failures += fail("--record --measures: " + error)
        else:
            failures += check_figures(set_folder, entries, "--measures")
            failures += check_description(set_folder, lexicon, False, "--measures",
                                          {"old20": None, "neighbours": None})
        failures += check_same_bytes(program, folder, base + ["--measures"], lines, "--measures")
        for option, low, high, measured in (("--old20", 1.5, 2.2, True), ("--neighbours", 2, None, False),
                                            ("--neighbours", None, 1, True)):
            failures += check_range(program, folder, base, entries, option, low, high, measured)

        weighted_lines = lexicon_lines(rng, 400, True)
        weighted_lines += ["".join(rng.choice(LIST) for _ in range(3)) + "\t" + rng.choice(["0.5", "1", "2.25", "40"])
                           for _ in range(200)]
        weighted = write(os.path.join(folder, "weighted.txt"), weighted_lines)
        args = base[:-1] + ["weighted.txt", "--measures"]
        set_folder, error = record(program, folder, "weighted", args)
        if error:
            failures += fail("a lexicon with frequencies: " + error)
        else:
            failures += check_figures(set_folder, entries_of(weighted_lines), "a lexicon with frequencies")
            failures += check_description(set_folder, weighted, True, "a lexicon with frequencies")
        failures += check_no_figure(program, folder)
    if failures:
        sys.exit(1)
    print("recorded figures equal the reference's, by csv and by R; set.json names the lexicon; same bytes")


if __name__ == "__main__":
    main()

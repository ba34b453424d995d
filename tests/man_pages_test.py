#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages, English and Russian, in step with the program and with
each other.

    man_pages_test.py PROGRAM ENGLISH_PAGE RUSSIAN_PAGE

Fails when
  - an option the program's --help lists is missing from a page's options;
  - the two pages do not have the same sections, in the same order, with the
    same options, exit statuses, files and environment variables (the
    headings of their lists) and the same example command lines;
  - groff warns about either page, or man-db finds no NAME line in it (what
    whatis and man -k list).
"""
import re
import subprocess
import sys


def fail(problems):
    for p in problems:
        print("FAIL: " + p)
    sys.exit(1)


def sections(path):
    """[(heading, lines)] of the page, in order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith(".SH"):
                out.append((line[3:].strip().strip('"'), []))
            elif out:
                out[-1][1].append(line)
    return out


def plain(roff):
    return roff.replace("\\-", "-").replace("\\fR", "").replace("\\fB", "").replace("\\fI", "")


def list_headings(lines):
    """The heading line of each .TP item."""
    return [plain(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line == ".TP"]


OPTION = re.compile(r'(?:^|[\s"])(--?[a-z][a-z-]*)')


def options(headings):
    found = []
    for heading in headings:
        found += OPTION.findall(heading.split(None, 1)[1] if heading.startswith(".") else heading)
    return found


def commands(lines):
    return [plain(line) for line in lines if line.startswith(".B Project1")]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, english, russian = sys.argv[1:]
    problems = []
    pages = {english: sections(english), russian: sections(russian)}

    en, ru = pages[english], pages[russian]
    if len(en) != len(ru):
        problems.append("the pages have %d and %d sections: %s / %s" %
                        (len(en), len(ru), [h for h, _ in en], [h for h, _ in ru]))
    for (en_heading, en_lines), (ru_heading, ru_lines) in zip(en, ru):
        where = "%s / %s" % (en_heading, ru_heading)
        en_items, ru_items = list_headings(en_lines), list_headings(ru_lines)
        if en_heading == "OPTIONS":
            if options(en_items) != options(ru_items):
                problems.append("%s: the options differ:\n  %s\n  %s" % (where, options(en_items), options(ru_items)))
        elif en_items != ru_items:
            problems.append("%s: the list differs:\n  %s\n  %s" % (where, en_items, ru_items))
        if commands(en_lines) != commands(ru_lines):
            problems.append("%s: the command lines differ:\n  %s\n  %s" %
                            (where, commands(en_lines), commands(ru_lines)))

    # Every option --help lists, documented in both.
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    listed = set()
    for line in help_text.splitlines():
        m = re.match(r"\s+((?:-[a-zA-Z], )?--[a-z][a-z-]*)", line)
        if m:
            listed.update(o.strip(", ") for o in m.group(1).split())
    if not listed:
        problems.append("no options found in %s --help" % program)
    for path, page in pages.items():
        documented = set()
        for heading, lines in page:
            if heading in ("OPTIONS", "ПАРАМЕТРЫ"):
                documented.update(options(list_headings(lines)))
        missing = sorted(listed - documented)
        if missing:
            problems.append("%s lacks the options %s that --help lists" % (path, missing))

    for path in pages:
        groff = subprocess.run(["groff", "-man", "-ww", "-z", "-Tutf8", "-K", "utf8", path],
                               capture_output=True, text=True)
        if groff.returncode != 0 or groff.stderr.strip():
            problems.append("groff on %s: %s" % (path, groff.stderr.strip() or "status %d" % groff.returncode))
        lexgrog = subprocess.run(["lexgrog", path], capture_output=True, text=True)
        if lexgrog.returncode != 0 or " - " not in lexgrog.stdout:
            problems.append("man-db finds no NAME line in %s: %s" % (path, (lexgrog.stdout + lexgrog.stderr).strip()))

    if problems:
        fail(problems)
    print("%d options, %d sections, in step in both pages" % (len(listed), len(en)))


if __name__ == "__main__":
    main()

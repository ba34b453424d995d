#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The committed translation is the whole of what the code asks for.

    translations_complete_test.py LUPDATE SOURCES_LIST TS_FILE [LUPDATE_OPTION]...

Runs Qt's lupdate over the program's sources (SOURCES_LIST: one path a line,
the build's own list) into a copy of TS_FILE, with the build's options, and
fails when
  - a text is unfinished (new in the code, changed, or never translated) or
    vanished (in the .ts file, no longer in the code);
  - lupdate's file is not the committed one byte for byte (the committed
    file was not brought up to date with update_translations);
  - a Tr call in the code is one lupdate could not read (its context or text
    not a string literal), so its text would never be translated;
  - a translation lacks one of its text's %1-style places, or has one the
    text does not (a value lost, or a stray "%3" shown to the user);
  - a translation is empty.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACE = re.compile(r"%([1-9])")


def fail(problems):
    for p in problems:
        print("FAIL: " + p)
    print("(edit translations/project1_ru.ts, or run: cmake --build <build> --target update_translations)")
    sys.exit(1)


def run_lupdate(lupdate, options, sources_list, ts):
    result = subprocess.run([lupdate, *options, "@" + sources_list, "-ts", ts], capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout + result.stderr)
        sys.exit("lupdate failed with status %d" % result.returncode)
    return result.stdout + result.stderr


def without_comments(code):
    """C++ code with its comments blanked out (line breaks kept), string and
    character literals left as they are."""
    out = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            j = code.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * code.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_sites(sources):
    """(path, line) of every call of Tr( in the code (platform::Tr, and Tr
    where a file says "using platform::Tr")."""
    sites = []
    for path in sources:
        with open(path, encoding="utf-8") as f:
            code = without_comments(f.read())
        for m in re.finditer(r"\bTr\s*\(", code):
            # Its own declaration and definition are no calls.
            if re.match(r"\s*const\s+char\s*\*", code[m.end():]):
                continue
            sites.append((path, code.count("\n", 0, m.start()) + 1))
    return sites


def messages(ts):
    root = ET.parse(ts).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    lupdate, sources_list, committed = sys.argv[1:4]
    options = sys.argv[4:]
    with open(sources_list, encoding="utf-8") as f:
        sources = [line.strip() for line in f if line.strip()]
    if not sources:
        sys.exit("no sources listed in " + sources_list)
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, os.path.basename(committed))
        shutil.copyfile(committed, ts)
        run_lupdate(lupdate, options, sources_list, ts)

        for context, message in messages(ts):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            where = "%s: \"%s\"" % (context, source)
            if kind == "unfinished":
                problems.append("not translated: " + where)
                continue
            if kind in ("vanished", "obsolete"):
                problems.append("no longer in the code, still in the .ts file: " + where)
                continue
            text = translation.text or ""
            if not text.strip():
                problems.append("empty translation: " + where)
                continue
            wanted, given = set(PLACE.findall(source)), set(PLACE.findall(text))
            if wanted != given:
                problems.append("the translation's places %s are not the text's %s: %s → \"%s\"" % (
                    sorted("%" + p for p in given), sorted("%" + p for p in wanted), where, text))

        with open(committed, encoding="utf-8") as f:
            theirs = f.read()
        with open(ts, encoding="utf-8") as f:
            ours = f.read()
        if theirs != ours:
            diff = difflib.unified_diff(theirs.splitlines(), ours.splitlines(), "committed", "lupdate", lineterm="")
            problems.append("the committed .ts file is not what lupdate makes of the code:\n" +
                            "\n".join(list(diff)[:60]))

        # Every call site, as lupdate saw them (the same options, with file
        # names and lines this time), against every call in the code.
        located = os.path.join(tmp, "located_" + os.path.basename(committed))
        located_options = []
        skip = False
        for option in options:
            if skip:
                skip = False
                continue
            if option == "-locations":
                skip = True
                continue
            located_options.append(option)
        run_lupdate(lupdate, located_options + ["-locations", "absolute"], sources_list, located)
        seen = set()
        for _, message in messages(located):
            for location in message.iter("location"):
                path = os.path.normpath(os.path.join(tmp, location.get("filename")))
                seen.add((path, int(location.get("line"))))
        for path, line in call_sites(sources):
            # lupdate gives the line of the text, which may stand a few lines
            # below the call's name.
            if not any((os.path.normpath(path), l) in seen for l in range(line, line + 6)):
                problems.append("%s:%d: a Tr call lupdate cannot read (its context and text must be string "
                                "literals), so its text is never translated" % (path, line))

    if problems:
        fail(problems)
    count = sum(1 for _ in messages(committed))
    print("%d texts, every one translated, in step with the code" % count)


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line needs no window library: the program made of the
# no-window libraries alone (no_widgets_command_line.cpp) links, needs no Qt
# Widgets or Qt Gui, as the system's own dynamic section says (readelf), and
# makes the same words as Project1 for the same options.
#   no_widgets_test.sh NO_WIDGETS_PROGRAM PROJECT1 SYLLABLE_LIST
set -euo pipefail
program=$1 project1=$2 list=$3

needed=$(readelf --dynamic --wide "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if ! grep -q '^libQt6Core\.so' <<<"$needed"; then
  echo "readelf found no Qt Core among what $program needs; it needs:" >&2
  printf '%s\n' "$needed" >&2
  exit 1
fi
if window=$(grep -E '^libQt6(Widgets|Gui)\.so' <<<"$needed"); then
  echo "the command line's libraries bring a window library with them: $program needs" >&2
  printf '  %s\n' $window >&2
  echo "(a library below the window links platform_widgets or Qt6::Widgets; see platform/CMakeLists.txt)" >&2
  exit 1
fi

options=(--words 40 --seed 20260 --length 4 --syllables "$list")
ours=$("$program" "${options[@]}")
theirs=$("$project1" "${options[@]}")
if [[ $(wc -l <<<"$ours") -ne 40 ]]; then
  echo "$program ${options[*]} printed, not 40 words:" >&2
  printf '%s\n' "$ours" >&2
  exit 1
fi
if [[ "$ours" != "$theirs" ]]; then
  echo "$program and Project1 made different words for ${options[*]}:" >&2
  diff <(printf '%s\n' "$ours") <(printf '%s\n' "$theirs") >&2 || true
  exit 1
fi
echo "the command line links and runs without Qt Widgets; needs: $(tr '\n' ' ' <<<"$needed")"

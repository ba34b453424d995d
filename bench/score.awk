# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The table bench/run prints (awk -F'|' -f bench/score.awk): reads the
# benchmarks' figures, one a line, as
#   <program>|<name> | <ours> | <baseline> | <ratio> | <goal>
# (the BENCH lines with their program in front), and prints them as a table
# with whether each goal was met. A goal made of "ratio <= N", "<= N <unit>"
# (ours) and "below <anything>" (ours under the baseline) parts joined by
# "and" is checked; any other goal is shown as it is, unchecked ("?"). A
# ratio goal is never met when the baseline is 0 or the ratio is no number.
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function number(s) { return s + 0 }
function verdict(goal, ours, baseline, ratio, ratioText,   parts, n, i, p, w) {
  n = split(goal, parts, / and /)
  for (i = 1; i <= n; i++) {
    p = trim(parts[i])
    # A ratio to a baseline of nothing is no ratio: a baseline that measured
    # 0 (or failed) never meets a goal set against it.
    if (p ~ /^ratio <= [0-9.]+$/) {
      split(p, w, " ")
      if (!(baseline > 0) || ratioText !~ /^[0-9]+(\.[0-9]+)?$/ || !(ratio <= number(w[3]))) return "no"
    }
    else if (p ~ /^<= [0-9.]+/)   { split(p, w, " "); if (!(ours <= number(w[2]))) return "no" }
    else if (p ~ /^below /)       { if (!(ours < baseline)) return "no" }
    else return "?"
  }
  return "yes"
}
{
  rows++
  prog[rows] = trim($1); name[rows] = trim($2); ours[rows] = trim($3)
  base[rows] = trim($4); ratio[rows] = trim($5); goal[rows] = trim($6)
  met[rows] = verdict(goal[rows], number(ours[rows]), number(base[rows]), number(ratio[rows]), ratio[rows])
}
END {
  h[1] = "program"; h[2] = "figure"; h[3] = "ours"; h[4] = "baseline"; h[5] = "ratio"; h[6] = "goal"; h[7] = "met"
  for (c = 1; c <= 7; c++) width[c] = length(h[c])
  for (r = 1; r <= rows; r++) {
    cell[r, 1] = prog[r]; cell[r, 2] = name[r]; cell[r, 3] = ours[r]; cell[r, 4] = base[r]
    cell[r, 5] = ratio[r]; cell[r, 6] = goal[r]; cell[r, 7] = met[r]
    for (c = 1; c <= 7; c++) if (length(cell[r, c]) > width[c]) width[c] = length(cell[r, c])
  }
  line = ""
  for (c = 1; c <= 7; c++) { printf "%s%-*s", (c > 1 ? " | " : ""), width[c], h[c]; line = line (c > 1 ? "-+-" : "") sprintf("%*s", width[c], "") }
  printf "\n"; gsub(/ /, "-", line); print line
  for (r = 1; r <= rows; r++) {
    for (c = 1; c <= 7; c++) {
      if (c >= 3 && c <= 5) printf "%s%*s", " | ", width[c], cell[r, c]
      else printf "%s%-*s", (c > 1 ? " | " : ""), width[c], cell[r, c]
    }
    printf "\n"
  }
}

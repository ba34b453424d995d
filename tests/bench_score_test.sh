#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/run's verdicts (bench/score.awk), a table of figures and the verdict
# each must get: the goals it checks, met and missed, and a baseline of 0,
# whose ratio of 0 (or none) once met every ratio goal.
#
#   bench_score_test.sh SCORE_AWK
set -uo pipefail
score=$1
failures=0
# figure | ours | baseline | ratio | goal | expected verdict
while IFS='|' read -r name ours baseline ratio goal expected; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  got=$(printf 'bench_case|%s|%s|%s|%s|%s\n' "$name" "$ours" "$baseline" "$ratio" "$goal" |
        awk -F'|' -f "$score" | awk -F'|' 'NR == 3 { gsub(/ /, "", $7); print $7 }')
  expected=${expected// /}
  if [[ "$got" != "$expected" ]]; then
    echo "FAIL: $name: got '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
done <<'CASES'
ratio met             | 1.00 us | 2.00 us | 0.500 | ratio <= 1                | yes
ratio at its bound    | 2.00 us | 2.00 us | 1.000 | ratio <= 1                | yes
ratio missed          | 3.00 us | 2.00 us | 1.500 | ratio <= 1                | no
no ratio: baseline 0  | 1.00 us | 0.00 us | n/a   | ratio <= 1                | no
ratio 0 of baseline 0 | 1.00 us | 0.00 us | 0.000 | ratio <= 1                | no
ours under a bound    | 4.12 us | 0.06 us | 65.757 | <= 50 us                 | yes
ours over a bound     | 51.00 us | 0.06 us | 850.000 | <= 50 us               | no
below the baseline    | 1.00 ms | 2.00 ms | 0.500 | below the baseline        | yes
below a baseline of 0 | 1.00 ms | 0.00 ms | n/a   | below the baseline        | no
both parts met        | 1.00 ms | 2.00 ms | 0.500 | ratio <= 1 and <= 5 ms    | yes
one part missed       | 9.00 ms | 20.00 ms | 0.450 | ratio <= 1 and <= 5 ms   | no
unchecked goal        | 1.00 ms | 2.00 ms | 0.500 | once a set                | ?
CASES
if ((failures)); then echo "$failures verdicts wrong"; exit 1; fi
echo "every verdict as expected"

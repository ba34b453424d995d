#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing above the engine reaches it but through its face
# (speech/engine/SpeechEngine.h): no source of the window, the command line,
# the speech layer or the word maker includes another engine header, and
# every engine function their libraries call, as the system's nm reads the
# archives, is one the face declares; none calls espeak-ng or Festival itself.
#   engine_face_test.sh SOURCE_ROOT ENGINE_LIBRARY LIBRARY_ABOVE...
set -euo pipefail
root=$1 engine=$2
shift 2
face="$root/speech/engine/SpeechEngine.h"
status=0

# Every place above the engine: app/, words/, and speech/ but its engine.
mapfile -t sources < <(cd "$root" && find app words speech -name '*.cpp' -o -name '*.h' | grep -v '^speech/engine/' | sort)
if ((${#sources[@]} < 20)); then
  echo "found only ${#sources[@]} sources above the engine under $root" >&2
  exit 1
fi
if others=$(cd "$root" && grep -n '#include "speech/engine/' "${sources[@]}" | grep -v '#include "speech/engine/SpeechEngine.h"'); then
  echo "includes of the engine past its face (only speech/engine/SpeechEngine.h may be included):" >&2
  printf '  %s\n' "$others" >&2
  status=1
fi

# What the engine library defines, and what the libraries above it ask for.
defined=$(nm --defined-only -C "$engine" | sed -n 's/^[0-9a-f]* [TWVBDR] //p' | sort -u)
wanted=$(for library in "$@"; do nm -u -C "$library" | sed -n 's/^ *U //p'; done | sort -u)
if [[ -z "$defined" ]]; then
  echo "nm read no symbol defined in $engine" >&2
  exit 1
fi
if own=$(grep -E '^(espeak|pa_|sf_|soxr_|festival_|siod_|EST_)' <<<"$wanted"); then
  echo "the layers above the engine call an engine's library themselves:" >&2
  printf '  %s\n' $own >&2
  status=1
fi
used=$(comm -12 <(printf '%s\n' "$defined") <(printf '%s\n' "$wanted"))
if [[ -z "$used" ]]; then
  echo "the layers above call nothing of the engine: nm or the archives are not what this test reads" >&2
  exit 1
fi
while IFS= read -r symbol; do
  name=${symbol%%(*}
  name=${name%%\[*}
  name=${name##*::}
  if ! grep -qw -- "$name" "$face"; then
    echo "the layers above call $symbol, which the engine's face does not declare" >&2
    status=1
  fi
done <<<"$used"
((status == 0)) && echo "above the engine: only the face is included and called ($(wc -l <<<"$used") functions)"
exit $status

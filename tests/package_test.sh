#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it.
#
#   package_test.sh build SOURCE_DIR WORK_DIR
#     builds the package with scripts/package (lintian must find no errors)
#     and checks what it holds, what it depends on and recommends, and the
#     licence and contact it states: the copyright file, the AppStream entry
#     and the control fields, read back from the package; then unpacks it and
#     runs the unpacked command line under a Russian and an English locale
#     (Russian messages from the installed translation, English ones), and
#     asks man-db for the Russian manual page.
#   package_test.sh run WORK_DIR
#     unpacks that package into a scratch root, as dpkg would into /, checks
#     that apt could install it here, and runs the unpacked program on the
#     X display PROJECT1_TEST_DISPLAY with the sound server PULSE_SERVER:
#     it must list the voices and load its own slogi.txt, show its window,
#     and speak the word that a click on "Создать" makes.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The program and the recorder started by run(), stopped on every way out.
program_pid=
recorder_pid=
stop_started() {
  if [[ -n "$recorder_pid" ]]; then kill "$recorder_pid" 2>/dev/null || true; fi
  if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
}
trap stop_started EXIT

build() {
  local source=$1 work=$2
  rm -rf "$work" && mkdir -p "$work"
  work=$(cd "$work" && pwd)
  BUILD_DIR="$work/build" PACKAGE_DIR="$work" "$source/scripts/package" >"$work/package.log" 2>&1 ||
    { tail -n 40 "$work/package.log" >&2; fail "scripts/package failed (log above)"; }
  local deb
  deb=$(ls "$work"/project1_*.deb) || fail "no package was made"
  grep -E '^[EW]: ' "$work/package.log" >&2 || true

  # What it holds: the program and its list side by side, the link, the
  # menu entry, the icon and the AppStream entry, the Russian translation,
  # and the documentation, the Russian manual page with it.
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{print $6 $7 $8}')
  for path in ./usr/lib/project1/Project1 ./usr/lib/project1/slogi.txt \
      "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/project1/festival.so" \
      './usr/bin/Project1->../lib/project1/Project1' \
      ./usr/share/applications/org.example.project1.Project1.desktop \
      ./usr/share/icons/hicolor/scalable/apps/project1.svg \
      ./usr/share/metainfo/org.example.project1.Project1.metainfo.xml \
      ./usr/share/doc/project1/copyright ./usr/share/doc/project1/changelog.gz \
      ./usr/share/man/man1/Project1.1.gz \
      ./usr/share/project1/translations/project1_ru.qm ./usr/share/man/ru/man1/Project1.1.gz; do
    grep -qxF -- "$path" <<<"$listing" || fail "the package lacks $path"
  done
  # Nothing outside /usr, and no build or test leftovers.
  if grep -vE '^\./(usr/.*)?$' <<<"$listing"; then fail "files outside /usr (above)"; fi
  if grep -iE 'test|bench|\.a$|\.h$' <<<"$listing" | grep -v 'slogi.txt'; then fail "leftovers (above)"; fi

  # Dependencies: read off the binary, plus espeak-ng's data and Qt's
  # platform plugins, which are loaded without being linked.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in espeak-ng-data qt6-qpa-plugins libespeak-ng1 libpulse0 libsndfile1 libsoxr0 libqt6widgets6 libhunspell-1.7-0 libebur128-1; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
  done
  # The libraries opened on first use are no binary's needs: Depends names
  # them itself, no older than each installed package's shlibs file asks.
  local soname name version package shlibs wanted given
  for soname in "libespeak-ng 1 libespeak-ng1" "libpulse 0 libpulse0" "libsndfile 1 libsndfile1" \
                "libsoxr 0 libsoxr0" "libebur128 1 libebur128-1" "libhunspell-1.7 0 libhunspell-1.7-0"; do
    read -r name version package <<<"$soname"
    shlibs=$(cat /var/lib/dpkg/info/"$package"{,:*}.shlibs 2>/dev/null | awk -v n="$name" -v v="$version" '$1 == n && $2 == v' || true)
    wanted=$(sed -nE 's/.*\(>= ([^)]+)\).*/\1/p' <<<"$shlibs" | head -n 1)
    [[ -n "$wanted" ]] || continue
    given=$({ grep -oE "(^|, )$package \(>= [^)]+\)" <<<"$depends" || true; } | sed -E 's/.*>= ([^)]+)\)/\1/')
    [[ -n "$given" ]] || { fail "Depends names $package with no version (its shlibs asks >= $wanted): $depends"; continue; }
    dpkg --compare-versions "$given" ge "$wanted" || fail "Depends asks $package >= $given, older than its shlibs' $wanted"
  done
  # Recommended: a sound server, Qt's Wayland plugin for a native window on a
  # Wayland desktop, and the Russian spelling dictionary for sets without
  # real words.
  local recommends
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for wanted in 'pulseaudio | pipewire-pulse' qt6-wayland hunspell-ru; do
    grep -qE "(^|, )$(sed 's/|/\\|/' <<<"$wanted")( |,|$)" <<<"$recommends" || fail "Recommends lacks $wanted: $recommends"
  done

  # The licence, read back from what the package ships. The copyright file
  # is machine-readable (DEP-5), every file GPL-3+, with the text of that
  # licence pointed at among Debian's common licences.
  local copyright metainfo
  copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/project1/copyright)
  metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/org.example.project1.Project1.metainfo.xml)
  [[ "$(head -n 1 <<<"$copyright")" == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
    fail "the copyright file is not machine-readable: $(head -n 1 <<<"$copyright")"
  # Each paragraph on one line, fields separated by |.
  local paragraphs
  paragraphs=$(awk 'BEGIN { RS = ""; FS = "\n" } { line = $1; for (i = 2; i <= NF; i++) line = line "|" $i; print line }' <<<"$copyright")
  grep -qxE 'Files: \*\|Copyright: 2026 The Project1 developers\|License: GPL-3\+' <<<"$paragraphs" ||
    fail "the copyright file does not give every file as GPL-3+ by The Project1 developers:
$copyright"
  local licence_paragraph
  licence_paragraph=$(grep -E '^License: GPL-3\+\|' <<<"$paragraphs") || fail "the copyright file has no GPL-3+ licence text"
  grep -qF 'either version 3 of the License, or| (at your option) any later version.' <<<"$licence_paragraph" ||
    fail "the GPL-3+ paragraph lacks \"or any later version\": $licence_paragraph"
  grep -qF 'version 3 can be found in "/usr/share/common-licenses/GPL-3".' <<<"$licence_paragraph" ||
    fail "the GPL-3+ paragraph does not point at /usr/share/common-licenses/GPL-3: $licence_paragraph"
  [[ -s /usr/share/common-licenses/GPL-3 ]] || fail "/usr/share/common-licenses/GPL-3 is not there"
  grep -qF '<project_license>GPL-3.0-or-later</project_license>' <<<"$metainfo" ||
    fail "the AppStream entry does not give GPL-3.0-or-later: $(grep -F project_license <<<"$metainfo")"
  grep -qF '<metadata_license>CC0-1.0</metadata_license>' <<<"$metainfo" || fail "the AppStream entry's metadata licence is not CC0-1.0"
  local leftover
  if leftover=$(grep -iE 'proprietary|LicenseRef|@[A-Z_]+@' <<<"$copyright$metainfo"); then
    fail "a licence or placeholder left over: $leftover"
  fi

  # One contact and one homepage, the same wherever they are named.
  local maintainer homepage changelog
  maintainer=$(dpkg-deb -f "$deb" Maintainer)
  homepage=$(dpkg-deb -f "$deb" Homepage)
  changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/project1/changelog.gz | gzip -dc)
  [[ -n "$maintainer" && -n "$homepage" ]] || fail "no Maintainer or Homepage field"
  grep -qxF "Upstream-Contact: $maintainer" <<<"$copyright" || fail "the copyright file's contact is not $maintainer"
  grep -qF " -- $maintainer  " <<<"$changelog" || fail "the changelog's entry is not signed by $maintainer"
  grep -qxF "Source: $homepage" <<<"$copyright" || fail "the copyright file's Source is not $homepage"
  grep -qF "<url type=\"homepage\">$homepage</url>" <<<"$metainfo" || fail "the AppStream homepage is not $homepage"
  echo "built $(basename "$deb"): Depends: $depends; Recommends: $recommends; licence GPL-3+ (GPL-3.0-or-later); $maintainer, $homepage"

  languages "$work" "$deb"
}

# The unpacked program speaks the locale's language: a list that is empty is
# refused in Russian under ru_RU.UTF-8 (the installed translation, found from
# the program's real path through the link in /usr/bin) and in English under
# C.UTF-8, with status 1 both times; man -L ru finds the Russian page.
languages() {
  local work=$1 deb=$2
  local root="$work/root-languages"
  rm -rf "$root" && mkdir -p "$root"
  dpkg-deb -x "$deb" "$root"
  : >"$work/empty.txt"
  local locale expected out status
  for locale in ru_RU.UTF-8 C.UTF-8; do
    if [[ $locale == ru_RU.UTF-8 ]]; then
      locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' || fail "ru_RU.UTF-8 is missing (scripts/setup-deps --test makes it)"
      expected="Project1: список слогов «$work/empty.txt» пуст: запишите по одному слогу в каждой строке"
    else
      expected="Project1: the syllable list \"$work/empty.txt\" is empty: put one syllable on each line"
    fi
    status=0
    out=$(env -u LANGUAGE -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=$locale \
      "$root/usr/bin/Project1" --words 3 --syllables "$work/empty.txt" 2>&1) || status=$?
    [[ $status == 1 ]] || fail "under $locale the installed program ended with $status, not 1: $out"
    [[ "$out" == "$expected" ]] || fail "under $locale the installed program said:
$out
and not:
$expected"
  done
  echo "installed program: Russian under ru_RU.UTF-8, English under C.UTF-8"

  # MANPATH as the system's man pages are found (man -M would not look in
  # its language folders).
  local page
  page=$(MANPATH="$root/usr/share/man" LC_ALL=C.UTF-8 man -L ru -w Project1 2>&1) ||
    fail "man -L ru finds no page: $page"
  [[ "$page" == "$root/usr/share/man/ru/man1/Project1.1.gz" ]] || fail "man -L ru finds $page, not the Russian page"
  MANPATH="$root/usr/share/man" LC_ALL=C.UTF-8 man -L ru Project1 2>/dev/null | grep -q '^ИМЯ' ||
    fail "the Russian page has no ИМЯ section as man shows it"
  local english
  english=$(MANPATH="$root/usr/share/man" LC_ALL=C.UTF-8 man -w Project1 2>&1) || fail "man finds no page: $english"
  [[ "$english" == "$root/usr/share/man/man1/Project1.1.gz" ]] ||
    fail "man under C.UTF-8 finds $english, not the English page"
  echo "man -L ru: $page; man: $english"
}

run() {
  local work
  work=$(cd "$1" && pwd) || fail "no folder $1 (the build step makes it)"
  local deb
  deb=$(ls "$work"/project1_*.deb) || fail "no package in $work (the build step makes it)"
  if [[ -z "${PROJECT1_TEST_DISPLAY:-}" || -z "${PULSE_SERVER:-}" ]]; then
    local why="needs a display (PROJECT1_TEST_DISPLAY) and the test sound server (PULSE_SERVER); scripts/test sets both"
    echo "$why"
    # Named with its reason at the end of scripts/test, as the other skips are.
    if [[ -n "${PROJECT1_SKIP_LOG:-}" ]]; then printf 'package_test.sh\trun\t%s\n' "$why" >>"$PROJECT1_SKIP_LOG"; fi
    exit 77
  fi

  # apt could install it here: every dependency is known and satisfiable.
  apt-get install -s -q "$deb" >"$work/apt-simulation.log" 2>&1 ||
    { cat "$work/apt-simulation.log" >&2; fail "apt would not install the package"; }
  grep -q '^Inst project1 ' "$work/apt-simulation.log" || fail "apt's plan does not install project1"

  local root="$work/root"
  rm -rf "$root" && mkdir -p "$root"
  dpkg-deb -x "$deb" "$root"
  local program="$root/usr/bin/Project1"
  [[ -x "$program" ]] || fail "$program is not there"

  # As a user starts it from a desktop: the display and the sound server of
  # the session, no toolkit settings of ours.
  local -a session=(env -u QT_QPA_PLATFORM DISPLAY="$PROJECT1_TEST_DISPLAY" PULSE_SERVER="$PULSE_SERVER")

  # 1. Start-up: voices listed, the packaged list loaded.
  local lines ready
  lines=$(awk 'END { print NR }' "$root/usr/lib/project1/slogi.txt")
  ready=$(cd "$work" && timeout 60 "${session[@]}" PROJECT1_EXIT_WHEN_READY=1 "$program" 2>"$work/start.err") ||
    { cat "$work/start.err" >&2; fail "the installed program did not start and close (status $?)"; }
  echo "installed program: $ready"
  [[ "$ready" =~ ready\ voices=([0-9]+)\ syllables=([0-9]+) ]] || fail "no ready line: $ready"
  ((BASH_REMATCH[1] >= 2)) || fail "fewer than two voices listed: $ready"
  ((BASH_REMATCH[2] == lines)) || fail "syllables ${BASH_REMATCH[2]}, but the packaged list has $lines lines"

  # Festival's voice, through the engine's module where the package installs it.
  if [[ -d /usr/share/festival/voices/russian/msu_ru_nsh_clunits ]]; then
    (cd "$work" && rm -rf festival-set && timeout 120 "$program" --record festival-set --words 2 --seed 1 \
      --voice msu_ru_nsh_clunits 2>"$work/festival.err" >/dev/null) ||
      { cat "$work/festival.err" >&2; fail "the installed program did not record with Festival's voice"; }
    [[ "$(soxi -s "$work/festival-set/1.wav")" -gt 1000 ]] || fail "the installed program's Festival set holds no speech"
    echo "installed program: Festival's voice recorded through its module"
  fi

  # 2. The window, and a word spoken by a click on "Создать".
  (cd "$work" && exec "${session[@]}" "$program") >"$work/session.out" 2>&1 &
  program_pid=$!
  local window
  window=$(DISPLAY="$PROJECT1_TEST_DISPLAY" timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
    { cat "$work/session.out" >&2; fail "the window did not appear"; }
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window could be used"
  local sink
  sink=$(pactl get-default-sink)
  parec -d "$sink.monitor" --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" &
  recorder_pid=$!
  sleep 0.5
  # "Создать" sits at (12, 16), 75 x 25, in the window.
  DISPLAY="$PROJECT1_TEST_DISPLAY" xdotool mousemove --window "$window" 49 28 click 1
  local peak=0
  for _ in $(seq 40); do
    sleep 0.25
    peak=$(sox -t raw -r 22050 -e signed -b 16 -c 1 "$work/heard.raw" -n stat 2>&1 |
      awk '/Maximum amplitude/ { print $3 }')
    awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.05) }' && break
  done
  kill "$recorder_pid" 2>/dev/null || true
  recorder_pid=
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/session.out" >&2; fail "the program ended after the click"; }
  awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.05) }' ||
    { cat "$work/session.out" >&2; fail "no word was heard on $sink (peak ${peak:-none})"; }
  echo "heard a word on $sink, peak amplitude $peak"
}

case "${1:-}" in
  build) shift; build "$@" ;;
  run) shift; run "$@" ;;
  *) echo "usage: $0 build SOURCE_DIR WORK_DIR | run WORK_DIR" >&2; exit 2 ;;
esac

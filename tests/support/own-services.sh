#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program with services of its own: sound servers that no other
# test plays on or listens to, and X displays no other test sends input to.
# Tests that listen to a sink (a word heard) or type into a window can then
# run side by side with the rest of the suite instead of taking turns on
# shared ones. ctest starts the tests that need them through this script
# (tests/CMakeLists.txt).
#
#   own-services.sh [--sound plain|table] [--display managed|plain]... -- PROGRAM ARGS...
#
#   --sound plain      one server with the plain null sink (scripts/start-test-audio),
#                      named by PULSE_SERVER, as a headless machine has it
#   --sound table      every kind of sink scripts/start-test-servers knows, in
#                      PROJECT1_SOUND_SERVERS, the plain one in PULSE_SERVER
#   --display managed  an Xvfb display with openbox on it, in PROJECT1_TEST_DISPLAY
#   --display plain    an Xvfb display with no window manager, in PROJECT1_TEST_PLAIN_DISPLAY
#
# Users' windows have a window manager: it frames them (the outer size) and
# closes them (Alt+F4, the title bar) while the program may be busy; the
# display without one is for the tests that must hold there too.
#
# Whatever the caller's environment names for these is replaced, so a test
# never shares a server or display it was not given here. Where pulseaudio or
# Xvfb is not installed the variables are left unset and the program's tests
# that need them skip, saying so; a service that is installed and does not
# start fails the test. The program's exit status is ours. Everything started
# is stopped when the program ends, and also when this script is killed (a
# ctest timeout): a watcher in a session of its own waits for this script and
# then ends the program, if it still runs, and everything started for it.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/lib.sh"

usage() {
  echo "usage: $0 [--sound plain|table] [--display managed|plain]... -- PROGRAM ARGS..." >&2
  exit 2
}
sound=
displays=()
while (($#)); do
  case "$1" in
    --sound)
      [[ $# -ge 2 && ("$2" == plain || "$2" == table) ]] || usage
      sound=$2
      shift 2
      ;;
    --display)
      [[ $# -ge 2 && ("$2" == managed || "$2" == plain) ]] || usage
      displays+=("$2")
      shift 2
      ;;
    --)
      shift
      break
      ;;
    *) usage ;;
  esac
done
(($#)) || usage

# Short: a sound server's socket path must fit in 107 bytes.
work=$(mktemp -d /tmp/p1-own.XXXXXX) || exit 1

# Ends what is recorded in WORK: the program (its pid in WORK/program), the
# sound servers, then the X processes (their pids in WORK/x-pids, the window
# manager before its display). Run by us, or by the watcher after us.
stop_all='
  work=$1 root=$2
  [[ -d "$work" ]] || exit 0
  [[ -f "$work/program" ]] && kill -KILL "$(cat "$work/program")" 2>/dev/null
  [[ -d "$work/audio" ]] && "$root/scripts/stop-test-servers" "$work/audio" >/dev/null 2>&1
  # Each line: a pid and its display. One that has ended may have left its
  # number to another program: only a process that names the display (Xvfb
  # in its command line, openbox in its environment) is stopped.
  [[ -f "$work/x-pids" ]] && while read -r pid display; do
    cat "/proc/$pid/cmdline" "/proc/$pid/environ" 2>/dev/null | tr "\\0" "\\n" | grep -qx -e "$display" -e "DISPLAY=$display" &&
      kill "$pid" 2>/dev/null
  done < <(tac "$work/x-pids")
  rm -rf "$work"'

# The watcher: in a session of its own, so that a kill of our process group
# leaves it to clean up.
setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; shift; bash -c "$@"' \
  own-services-watcher "$$" "$stop_all" stop-all "$work" "$root" </dev/null >/dev/null 2>&1 &
watcher=$!
finish() {
  bash -c "$stop_all" stop-all "$work" "$root"
  kill "$watcher" 2>/dev/null
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "own-services: $*" >&2
  exit 1
}

# A user's keyboard is in use from the session's start. The tests' keys come
# from the X test extension's keyboard, and its first key makes the server
# switch keyboards and tell every client the key map changed: openbox then
# takes back its key bindings and binds them again, and a key sent meanwhile
# (Alt+F4 right after a click, on a busy machine) goes to the window instead
# of closing it. So openbox's own Super+D (show the desktop) is pressed until
# it answers, and pressed again to put the desktop back: from then on keys
# reach the bindings as a user's do.
showing_desktop() {
  DISPLAY=$1 xprop -root _NET_SHOWING_DESKTOP 2>/dev/null | grep -q "= $2\$"
}
keys_live() {
  command -v xdotool >/dev/null && command -v xprop >/dev/null || return 0
  local display=$1 _
  for _ in $(seq 50); do
    DISPLAY=$display xdotool key super+d >/dev/null 2>&1
    wait_until 20 showing_desktop "$display" 1 && break
  done
  showing_desktop "$display" 1 || return 1
  DISPLAY=$display xdotool key super+d >/dev/null 2>&1
  wait_until 100 showing_desktop "$display" 0
}

unset PROJECT1_SOUND_SERVERS PULSE_SERVER PROJECT1_TEST_DISPLAY PROJECT1_TEST_PLAIN_DISPLAY
if [[ -n "$sound" ]]; then
  if ! command -v pulseaudio >/dev/null; then
    echo "own-services: pulseaudio is not installed (scripts/setup-deps --test); no sound server for this test" >&2
  elif [[ "$sound" == table ]]; then
    out=$("$root/scripts/start-test-servers" "$work/audio" 2>"$work/servers.log") ||
      fail "the sound servers did not start: $(cat "$work/servers.log")"
    eval "$out"
  else
    out=$("$root/scripts/start-test-audio" "$work/audio/plain" plain 2>"$work/servers.log") ||
      fail "the sound server did not start: $(cat "$work/servers.log")"
    eval "$out"
    unset PROJECT1_TEST_AUDIO_PID
  fi
fi

for kind in "${displays[@]}"; do
  if ! command -v Xvfb >/dev/null; then
    echo "own-services: Xvfb is not installed (scripts/setup-deps --test); no $kind display for this test" >&2
    continue
  fi
  if [[ "$kind" == plain ]]; then
    start_xvfb "$work/xvfb-$kind.log" >&2 || fail "the $kind X display did not start"
    echo "$started_pid $started_display" >>"$work/x-pids"
    export PROJECT1_TEST_PLAIN_DISPLAY=$started_display
    continue
  fi
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup-deps --test)"
  # Now and then, with many displays starting at once on a loaded machine,
  # openbox finds the new display not taking connections yet and gives up:
  # the display and its window manager are started again, a few times.
  managed=
  for attempt in 1 2 3; do
    start_xvfb "$work/xvfb-$kind.log" >&2 || fail "the $kind X display did not start"
    echo "$started_pid $started_display" >>"$work/x-pids"
    xvfb_pid=$started_pid
    wait_until 100 env DISPLAY="$started_display" xdpyinfo >/dev/null 2>&1 || true
    DISPLAY=$started_display openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
    echo "$! $started_display" >>"$work/x-pids"
    if wait_until 100 env DISPLAY="$started_display" wmctrl -m >/dev/null 2>&1; then
      managed=1
      break
    fi
    echo "own-services: openbox did not come up on $started_display (attempt $attempt): $(cat "$work/openbox.log")" >&2
    kill $! "$xvfb_pid" 2>/dev/null
  done
  [[ -n "$managed" ]] || fail "openbox did not come up: $(cat "$work/openbox.log"); Xvfb said: $(cat "$work/xvfb-$kind.log")"
  keys_live "$started_display" || fail "openbox's key bindings did not answer on $started_display: $(cat "$work/openbox.log")"
  export PROJECT1_TEST_DISPLAY=$started_display
done

# In the background, so that its pid is known to the watcher; its status is ours.
"$@" &
echo $! >"$work/program"
wait $!
status=$?
rm -f "$work/program"
exit $status

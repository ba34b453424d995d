# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the scripts share; each sources it with
#   . "$(dirname "${BASH_SOURCE[0]}")/lib.sh"        (scripts/)
#   . "$root/scripts/lib.sh"                         (elsewhere)
#
#   as_root CMD...            runs CMD as root: directly as root, through sudo otherwise
#   install_missing PKG...    installs those of the Debian packages that are not installed
#   running PID               true while the process runs (not gone, not a zombie)
#   wait_until TENTHS CMD...  runs CMD every tenth of a second until it succeeds, at most
#                             TENTHS times; false when it never did
#   start_xvfb LOG [SCREEN]   starts a virtual X display (Xvfb, no window manager) on a
#                             number no one uses and waits until it takes connections;
#                             sets started_display (":N") and started_pid; one that
#                             did not start is stopped again
#   parallel_jobs MB          how many jobs of about MB megabytes each may run at once now:
#                             one a core this process may use, and no more than the memory
#                             available now holds; at least one
#   build_tree DIR [ARGS...]  builds the configured tree DIR (cmake --build DIR ARGS...) with
#                             as many compilers as parallel_jobs 1024 gives (one on our
#                             largest file takes about 700 MB), one build of ours on this
#                             machine at a time

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local p missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=900 update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q "${missing[@]}"
}

# Running, as opposed to gone or a zombie: a daemon is not always our child,
# and whoever inherited it may take its time to reap it.
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [[ -n "$state" && "$state" != Z ]]
}

wait_until() {
  local tries=$1 _
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks the number itself (-displayfd) and writes it once it accepts
# connections, so two runs side by side never race for one number.
start_xvfb() {
  local log=$1 screen=${2:-1280x1024x24} number_file="$1.display" pid _ attempt n
  # A number of its own drawn at random, not the lowest free one: with many
  # displays started and stopped side by side, a server still shutting down
  # would otherwise remove the socket of a new one given its number.
  for attempt in $(seq 20); do
    n=$((RANDOM % 30000 + 1000))
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$number_file"
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      [[ -s "$number_file" ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [[ -s "$number_file" ]] && kill -0 "$pid" 2>/dev/null; then
      started_pid=$pid
      started_display=:$(tr -d '[:space:]' <"$number_file")
      # Seen taking no connection just after saying it is up, on a loaded
      # machine: a display that a client cannot open in 10 s is given up and
      # another one started.
      command -v xdpyinfo >/dev/null || return 0
      for _ in $(seq 100); do
        xdpyinfo -display "$started_display" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      echo "Xvfb on $started_display took no connection; starting another" >&2
    fi
    kill "$pid" 2>/dev/null || true
  done
  cat "$log" >&2
  echo "Xvfb did not start" >&2
  return 1
}

# Jobs beyond what the memory holds do not finish sooner, they push the machine into reclaiming
# pages until everything on it stalls for minutes (sound servers miss their
# deadlines, tests time out) or the kernel kills a compiler. Read when the
# step starts, so a run beside others takes what is left.
parallel_jobs() {
  local per_job_mb=$1 cores available_mb by_memory
  cores=$(nproc)
  available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  by_memory=$((${available_mb:-0} / per_job_mb))
  ((by_memory < cores)) && cores=$by_memory
  ((cores >= 1)) || cores=1
  echo "$cores"
}

# Builds side by side (several test runs started together, each with a
# compiler a core) would each count the same free memory and together take
# several times it: they take turns on one lock instead, each with the
# whole machine, and the tests of the runs still go side by side.
build_tree() {
  local tree=$1 lock=${TMPDIR:-/tmp}/project1-build.lock
  shift
  # Read-only is enough for a lock: a file another user made serves as well.
  [[ -e "$lock" ]] || (umask 0 && : >>"$lock") 2>/dev/null || true
  (
    flock 9
    cmake --build "$tree" -j"$(parallel_jobs 1024)" "$@"
  ) 9<"$lock"
}

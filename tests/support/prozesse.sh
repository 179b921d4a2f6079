# Sourced by the end-to-end helpers (tests/e2e/lib.sh) and tests/support/cupsd.sh: processes
# that a test started end with it, by their number and process group.

# prozess_lebt PID: whether the process runs (a zombie has ended).
prozess_lebt() {
  local zustand
  zustand=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [ -n "$zustand" ] && [[ $zustand != Z* ]]
}

# prozessgruppe_lebt PGID: whether a process of the group runs.
prozessgruppe_lebt() {
  ps -e -o pgid= -o stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { f = 1 } END { exit !f }'
}

# prozess_startzeit PID: when the process started (clock ticks after boot); empty when none runs.
prozess_startzeit() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  cut -d' ' -f20 <<<"$stat"
}

# prozess_stoppen PID [STARTTIME] [SECONDS]: ends the process and, when it leads one, its
# process group: SIGTERM, after SECONDS (default 5) SIGKILL; returns 1 when something still
# runs 5 s later. With STARTTIME a process that took the number since then is left alone.
prozess_stoppen() {
  local pid=$1 start=${2:-} frist=${3:-5} gruppe="" jetzt i
  jetzt=$(prozess_startzeit "$pid")
  [ -z "$start" ] || [ -z "$jetzt" ] || [ "$jetzt" = "$start" ] || return 0
  # A number still names a group while one of its processes runs, even after its leader ended.
  if [ -n "$jetzt" ]; then
    [ "$(ps -o pgid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$pid" ] && gruppe=$pid
  elif prozessgruppe_lebt "$pid"; then
    gruppe=$pid
  fi
  prozess_laeuft_noch "$pid" "$gruppe" || return 0
  # Without a group of its own (a shell function run in the background) its children go with it.
  local alle=("$pid")
  [ -n "$gruppe" ] || mapfile -t -O 1 alle < <(prozess_nachfahren "$pid")
  if [ -n "$gruppe" ]; then kill -TERM -- "-$gruppe" 2>/dev/null || true; fi
  kill -TERM "${alle[@]}" 2>/dev/null || true
  for ((i = 0; i < frist * 10; i++)); do
    prozess_laeuft_noch "$pid" "$gruppe" "${alle[@]}" || return 0
    sleep 0.1
  done
  echo "Prozess $pid endet nicht binnen $frist s auf SIGTERM: SIGKILL" >&2
  if [ -n "$gruppe" ]; then kill -KILL -- "-$gruppe" 2>/dev/null || true; fi
  kill -KILL "${alle[@]}" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    prozess_laeuft_noch "$pid" "$gruppe" "${alle[@]}" || return 0
    sleep 0.1
  done
  echo "Prozess $pid läuft nach SIGKILL noch" >&2
  return 1
}

# prozess_laeuft_noch PID GROUP [PID...]: whether the group, or else one of the processes, runs.
prozess_laeuft_noch() {
  local p
  # An explicit status: a bare return in a trap handler gives the status from before the trap.
  if [ -n "$2" ]; then
    prozessgruppe_lebt "$2"
    return $?
  fi
  prozess_lebt "$1" && return 0
  for p in "${@:3}"; do
    prozess_lebt "$p" && return 0
  done
  return 1
}

# prozess_nachfahren PID: the children of the process, their children, and so on.
prozess_nachfahren() {
  local kind
  for kind in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    echo "$kind"
    prozess_nachfahren "$kind"
  done
}

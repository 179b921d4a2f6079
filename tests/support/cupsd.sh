#!/usr/bin/env bash
# A private CUPS scheduler for tests, in a folder of its own.
#
#   cupsd.sh start DIR [NAME]   starts cupsd below DIR (created if missing), adds the raw queue
#                               NAME (default "Testdrucker") on file:///dev/null, makes it the
#                               default and prints the lines to eval:
#                                 export CUPS_SERVER=DIR/cups.sock
#                                 export CUPS_SERVERROOT=DIR/etc
#   cupsd.sh stop DIR           stops the cupsd started for DIR (by its PID in DIR/cupsd.pid, and its
#                               process group): SIGTERM, after 10 s SIGKILL; returns once it is gone.
#
# The scheduler ends with the process that started it (the caller of "start", or the PID in
# CUPSD_BESITZER; CUPSD_BESITZER= empty: the caller stops it itself), however that ends: a
# watchman in its process group stops it then.
#
# Every job's document stays in DIR/spool as d0000N-001, in job order (PreserveJobFiles).
# CUPSD_VERLAUF=No: the scheduler keeps no job history (PreserveJobHistory No); a job and its
# document go the moment it ends.
# A program that sets its default printer writes $HOME/.cups/lpoptions: give it a HOME of its own.
# Needs cupsd and lpadmin; runs as root; the system cupsd need not (and should not) run.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/prozesse.sh"

# stoppen DIR: ends the scheduler of DIR and everything in its process group.
stoppen() {
    local dir=$1 pid
    [ -f "$dir/cupsd.pid" ] || return 0
    pid=$(cat "$dir/cupsd.pid")
    # The PID is ours only while it is the cupsd of this folder: a number may be taken again.
    if [[ $pid =~ ^[0-9]+$ ]] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$dir/etc/cupsd.conf"; then
        prozess_stoppen "$pid" "" 10 || return 1
    fi
    rm -f "$dir/cupsd.pid"
}

befehl=${1:-}
dir=${2:-}
if [ -z "$befehl" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop DIR [NAME]" >&2
    exit 2
fi

case "$befehl" in
start)
    name=${3:-Testdrucker}
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    mkdir -p "$dir/etc/ppd" "$dir/etc/ssl" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log"
    # cupsd runs its helpers as lp: the folders above the spool must be traversable.
    chmod 0755 "$dir" "$dir/etc" "$dir/cache" "$dir/state" "$dir/log"
    chgrp lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" 2>/dev/null || true
    chmod 0710 "$dir/spool"
    chmod 1770 "$dir/spool/tmp"
    sock="$dir/cups.sock"

    cat > "$dir/etc/cups-files.conf" <<EOF
FileDevice Yes
User lp
Group lp
SystemGroup root
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
EOF
    cat > "$dir/etc/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory ${CUPSD_VERLAUF:-Yes}
MaxJobs 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # A scheduler killed leaves its socket behind: the wait below must see the new one.
    rm -f "$sock"
    # In a process group of its own, which a stop ends whole; nothing of the caller's is held open.
    setsid cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    echo "$pid" > "$dir/cupsd.pid"
    # A start that fails half-way leaves no scheduler behind.
    trap 'stoppen "$dir"' ERR

    # Wait for the socket (at most 30 s: a busy machine starts slowly).
    for _ in $(seq 300); do
        [ -S "$sock" ] && break
        if ! prozess_lebt "$pid"; then
            echo "cupsd did not start:" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            false
        fi
        sleep 0.1
    done
    if [ ! -S "$sock" ]; then
        echo "cupsd did not open $sock" >&2
        false
    fi

    export CUPS_SERVER="$sock" CUPS_SERVERROOT="$dir/etc"
    lpadmin -h "$sock" -p "$name" -E -v file:///dev/null
    lpadmin -h "$sock" -d "$name"
    besitzer=${CUPSD_BESITZER-$PPID}
    if [ -n "$besitzer" ]; then
        # shellcheck disable=SC2016 # expanded by the watchman's shell
        setsid bash -c 'while kill -0 "$1" 2>/dev/null && [ -f "$3/cupsd.pid" ]; do sleep 0.5; done
            [ "$(cat "$3/cupsd.pid" 2>/dev/null)" = "$2" ] && exec bash "$4" stop "$3"' \
            cupsd-wache "$besitzer" "$pid" "$dir" "$0" </dev/null >/dev/null 2>&1 &
    fi
    trap - ERR
    echo "export CUPS_SERVER=$sock"
    echo "export CUPS_SERVERROOT=$dir/etc"
    ;;
stop)
    dir=$(cd "$dir" && pwd)
    stoppen "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR [NAME]" >&2
    exit 2
    ;;
esac

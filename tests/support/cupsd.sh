#!/usr/bin/env bash
# A private CUPS scheduler for tests, in a folder of its own.
#
#   cupsd.sh start DIR [NAME]   starts cupsd below DIR (created if missing), adds the raw queue
#                               NAME (default "Testdrucker") on file:///dev/null, makes it the
#                               default and prints the lines to eval:
#                                 export CUPS_SERVER=DIR/cups.sock
#                                 export CUPS_SERVERROOT=DIR/etc
#   cupsd.sh stop DIR           stops the cupsd started for DIR (by its PID in DIR/cupsd.pid).
#
# Every job's document stays in DIR/spool as d0000N-001, in job order (PreserveJobFiles).
# A program that sets its default printer writes $HOME/.cups/lpoptions: give it a HOME of its own.
# Needs cupsd and lpadmin; runs as root; the system cupsd need not (and should not) run.
set -euo pipefail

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
PreserveJobHistory Yes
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
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    echo "$pid" > "$dir/cupsd.pid"
    # A start that fails half-way leaves no scheduler behind.
    trap 'kill "$pid" 2>/dev/null; rm -f "$dir/cupsd.pid"' ERR

    # Wait for the socket (at most 10 s).
    for _ in $(seq 100); do
        [ -S "$sock" ] && break
        if ! kill -0 "$pid" 2>/dev/null; then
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
    trap - ERR
    echo "export CUPS_SERVER=$sock"
    echo "export CUPS_SERVERROOT=$dir/etc"
    ;;
stop)
    dir=$(cd "$dir" && pwd)
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        if kill "$pid" 2>/dev/null; then
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        rm -f "$dir/cupsd.pid"
    fi
    ;;
*)
    echo "usage: $0 start|stop DIR [NAME]" >&2
    exit 2
    ;;
esac

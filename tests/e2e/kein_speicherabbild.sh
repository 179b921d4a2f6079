#!/usr/bin/env bash
# The till holds the database password in memory: a crash of it writes no core
# file, even where core files are allowed. Shown against a process that may dump,
# crashed the same way in the same folder.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten
if ! ulimit -c unlimited 2>/dev/null; then
  echo "$E2E_NAME: übersprungen (Kerndateien lassen sich hier nicht erlauben)"
  exit 77
fi

kerne() {
  find "$E2E_ORDNER" -maxdepth 1 -name 'core*' | wc -l
}

im_ordner() {
  [ "$(readlink "/proc/$1/cwd")" = "$(realpath "$E2E_ORDNER")" ]
}

# The machine must write core files into the folder at all, or this shows nothing.
e2e_starte vergleich bash -c "cd '$E2E_ORDNER' && exec sleep 600"
vergleich=$E2E_LETZTE_PID
e2e_warte "Vergleichsprozess im Programmordner" im_ordner "$vergleich"
kill -SEGV "$vergleich"
wait "$vergleich" 2>/dev/null || true
if [ "$(kerne)" -eq 0 ]; then
  echo "$E2E_NAME: übersprungen (core_pattern '$(cat /proc/sys/kernel/core_pattern)' schreibt keine Datei in den Ordner)"
  exit 77
fi
find "$E2E_ORDNER" -maxdepth 1 -name 'core*' -delete

# The till, started and asking for the sign-in code, has read Pelde.ini and opened the database.
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
# Started under an unlimited core size, the till has set its own limit to none, hard limit too.
e2e_gleich "0 0" "$(awk '/^Max core file size/ { print $5, $6 }' "/proc/$E2E_PELDE_PID/limits")" \
  "Grenze der Kerndateigröße der Kasse (weich, hart)"
e2e_pelde_signal -SEGV
e2e_gleich 0 "$(kerne)" "Kerndateien der Kasse im Programmordner"
e2e_ok "kein Speicherabbild der Kasse"

echo "$E2E_NAME: bestanden"

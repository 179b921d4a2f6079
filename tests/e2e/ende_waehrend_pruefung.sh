#!/usr/bin/env bash
# A till whose file is still being checked in the background ends at once, on SIGTERM (as at
# shutdown) and through MENU → "Pelde schließen": the check is broken off, the till ends cleanly,
# and it hands on the mark it was started with, so the next start checks behind the sign-in. The till
# shares one processor with a busy loop in its own session, where its check, at the lowest
# priority, reads slowly.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
# Pages for the check to read.
e2e_ballast 20000
e2e_protokoll pelde.datenbank.info=true

# A start without the mark checks the file whole before the sign-in; its clean end leaves the mark.
ganz_pruefen() {
  e2e_pelde
  e2e_warte_fenster '^frmPin$' 120 >/dev/null
  e2e_pruefe "Befund vor der Anmeldung" e2e_log_mindestens "Prüfung beendet" 1
  kill -TERM "$E2E_PELDE_PID"
  e2e_warte_pelde_ende
  e2e_gleich 0 "$E2E_PELDE_RC" "Ende nach ganzer Prüfung"
  e2e_pruefe "Marke nach ganzer Prüfung" test -f "$E2E_ORDNER/asql.db-geprueft"
}

# Started on the marked file: the check runs behind the sign-in.
mit_marke_starten() {
  e2e_pelde
  e2e_warte_fenster '^frmPin$' 120 >/dev/null
  e2e_warte_log "Prüfung begonnen"
}

# Broken off: at its next page, or, starved at its low priority, left to end with the process.
abgebrochen() {
  e2e_log_mindestens "Prüfung abgebrochen" 1 || e2e_log_mindestens "Prüfung zurückgelassen" 1
}

# The till has ended within a generous bound, cleanly, with its check broken off and the mark
# handed on.
beendet_waehrend_pruefung() {
  local pid=$E2E_PELDE_PID
  e2e_warte_pelde_ende 5
  e2e_stoppe_pid "$pid" # its busy loop
  e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code ($1)"
  e2e_pruefe "Prüfung abgebrochen ($1)" abgebrochen
  e2e_gleich 0 "$(e2e_log_zeilen "Prüfung beendet")" "Prüfungen beendet ($1)"
  e2e_pruefe "Marke weitergegeben ($1)" test -f "$E2E_ORDNER/asql.db-geprueft"
  e2e_ok "$1 während der Prüfung"
}

ganz_pruefen

# One processor for the test and everything it starts; the till shares it with a busy loop.
cpu=$(taskset -cp $$ | sed 's/.*: //; s/[-,].*//')
taskset -cp "$cpu" $$ >/dev/null

E2E_PELDE_NEBENLAST=1 mit_marke_starten
kill -TERM "$E2E_PELDE_PID"
beendet_waehrend_pruefung "SIGTERM"

# "Pelde schließen" takes a sign-in and the MENU while the check runs. Where the check is through
# before the close, the round shows nothing: the till has ended cleanly with its file marked, and
# the round begins again.
kasse_beendet() {
  ! e2e_lebt "$1"
}

# The file carries the mark the round before handed on.
for versuch in 1 2 3 4 5; do
  E2E_PELDE_NEBENLAST=1 mit_marke_starten
  e2e_anmelden
  e2e_klick 40 748
  e2e_pin2_bestaetigen
  e2e_warte_menue >/dev/null
  e2e_taste Up Return # the last entry: "Pelde schließen"
  # Whether the check was through before the close, the log tells once the till has ended. The
  # wait is for the end itself, so the guard that fails a wait on an ended till stays out of it.
  pid=$E2E_PELDE_PID
  E2E_PELDE_PID="" e2e_warte -t 5 "Ende der Kasse" kasse_beendet "$pid"
  if [ "$(e2e_log_zeilen "Prüfung beendet")" = 0 ]; then
    beendet_waehrend_pruefung "Pelde schließen"
    break
  fi
  e2e_warte_pelde_ende
  e2e_stoppe_pid "$pid"
  echo "Prüfung vor dem Schließen beendet (Versuch $versuch)"
  e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach beendeter Prüfung"
  e2e_pruefe "Marke nach beendeter Prüfung" test -f "$E2E_ORDNER/asql.db-geprueft"
  if [ "$versuch" = 5 ]; then
    echo "$E2E_NAME: übersprungen (die Prüfung ist hier vor dem Schließen durch)"
    exit 77
  fi
done
e2e_fertig

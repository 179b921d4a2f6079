#!/usr/bin/env bash
# A till whose file is still being checked in the background ends at once, on SIGTERM (as at
# shutdown) and through MENU → "Pelde schließen": the check is broken off, the till ends cleanly,
# and it hands on the mark it was started with, so the next start checks behind the sign-in. The
# check behind the sign-in is held once it has begun, its locks on the file taken, for as long as
# the test keeps a file (as a check starved at its low priority would stand): the end always comes
# while it runs, and the close must take its locks from it.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
# Pages for the check to read.
e2e_ballast 20000
e2e_protokoll pelde.datenbank.info=true
HALTEN=$E2E_TMP/pruefung-halten
export PELDE_PRUEFUNG_HALTEN=$HALTEN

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

# Started on the marked file: the check runs behind the sign-in, held once it has begun.
mit_marke_starten() {
  touch "$HALTEN"
  e2e_pelde
  e2e_warte_fenster '^frmPin$' 120 >/dev/null
  e2e_warte_log "Prüfung begonnen"
}

# The till has ended within a generous bound, cleanly, with its check left behind, its locks taken
# from it, and the mark handed on.
beendet_waehrend_pruefung() {
  e2e_warte_pelde_ende 5
  rm -f "$HALTEN"
  e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code ($1)"
  e2e_gleich 1 "$(e2e_log_zeilen "Prüfung zurückgelassen, ihre Sperren entzogen")" "Prüfung zurückgelassen ($1)"
  e2e_gleich 0 "$(e2e_log_zeilen "Prüfung beendet")" "Prüfungen beendet ($1)"
  e2e_pruefe "Marke weitergegeben ($1)" test -f "$E2E_ORDNER/asql.db-geprueft"
  e2e_ok "$1 während der Prüfung"
}

ganz_pruefen

mit_marke_starten
kill -TERM "$E2E_PELDE_PID"
beendet_waehrend_pruefung "SIGTERM"

# "Pelde schließen" takes a sign-in and the MENU while the check runs; the file carries the mark
# the round before handed on.
mit_marke_starten
e2e_anmelden
e2e_klick 40 748
e2e_pin2_bestaetigen
e2e_warte_menue >/dev/null
e2e_taste Up Return # the last entry: "Pelde schließen"
beendet_waehrend_pruefung "Pelde schließen"
e2e_fertig

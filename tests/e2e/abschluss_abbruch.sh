#!/usr/bin/env bash
# The till dies (kill -9) at every third database write of a settlement in
# turn (the first, the fourth ...), while its receipt prints. After every
# restart the bill is stored once with its line and the table is empty, or no
# bill is stored and the line is back on the table; at most one receipt
# printed, and a receipt without bill, or a bill without receipt, is told. A
# bill not stored is settled at the next try.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

rechnungen() { e2e_sql "SELECT count(*) FROM Rechnungsuebersicht;"; }
zeilen() { e2e_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1' OR VonTisch = '$1';"; }
ruhig() {
  [ "$(e2e_sql "SELECT count(*) FROM Druckauftraege;")" = 0 ] && e2e_auftraege_sind 0
}

e2e_pelde
e2e_anmelden
n=1
while [ "$n" -le 40 ]; do
  # Tables 2 to 10 of the demo's room plan in turn, each empty again after its round.
  tisch=$((n / 3 % 9 + 2))
  e2e_tisch_oeffnen "$tisch"
  e2e_ziffern 30
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$tisch';" 1
  e2e_taste t
  e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '$tisch';" "Alt"
  e2e_warte ruhig ruhig
  vorher=$(e2e_anzahl_dokumente)
  bisher=$(rechnungen)

  e2e_kasse_oeffnen "$tisch" 30
  # Killed at the nth write of the database from here on.
  e2e_toeten_bei pwrite64 $((n - 1))
  e2e_kasse_klick "$E2E_KASSE" Peldenbon
  # The till's end is waited for here, not watched.
  pid=$E2E_PELDE_PID
  E2E_PELDE_PID=""
  beendet_oder_fertig() { ! e2e_lebt "$pid" || { [ "$(rechnungen)" = $((bisher + 1)) ] && ruhig; }; }
  e2e_warte "Abschluss oder Ende der Kasse" beendet_oder_fertig
  E2E_PELDE_PID=$pid
  if e2e_lebt "$E2E_PELDE_PID"; then
    # Every write of the settlement was passed: the last round.
    kill "$E2E_GDB_PID"
    wait "$E2E_GDB_PID" 2>/dev/null || true
    e2e_gleich 1 "$(( $(e2e_anzahl_dokumente) - vorher ))" "Belege ohne Abbruch"
    e2e_ok "Abschluss vollständig, ohne den ${n}. Schreibvorgang zu erreichen"
    break
  fi
  wait "$E2E_PELDE_PID" 2>/dev/null || true
  wait "$E2E_GDB_PID" 2>/dev/null || true
  e2e_pelde
  e2e_warte_fenster '^frmPin$' >/dev/null
  e2e_warte ruhig ruhig
  r=$(( $(rechnungen) - bisher ))
  z=$(zeilen "$tisch")
  belege=$(( $(e2e_anzahl_dokumente) - vorher ))
  if [ "$r" = 1 ]; then
    e2e_gleich 0 "$z" "Zeilen von Tisch $tisch neben der Rechnung (Schreibvorgang $n)"
    e2e_gleich "30" "$(e2e_sql "SELECT group_concat(PLU, ' ') FROM RechnungDetails WHERE RegNr = (SELECT max(RegNr) FROM Rechnungsuebersicht);")" \
      "Rechnungszeilen (Schreibvorgang $n)"
  else
    e2e_gleich 0 "$r" "Rechnungen von Tisch $tisch (Schreibvorgang $n)"
    e2e_gleich "$tisch:Alt" "$(e2e_sql "SELECT group_concat(Tisch || ':' || TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$tisch' OR VonTisch = '$tisch';")" \
      "Zeilen ohne Rechnung (Schreibvorgang $n)"
  fi
  [ "$belege" -le 1 ] || e2e_fehler "$belege Belege gedruckt (Schreibvorgang $n)"
  if [ "$r" = 1 ] && [ "$belege" = 0 ]; then
    e2e_warte "Meldung: Rechnung ohne Beleg" e2e_protokoll_hat "Tisch $tisch" "gedruckt"
  fi
  if [ "$r" = 0 ] && [ "$belege" = 1 ]; then
    e2e_warte "Meldung: Beleg ohne Rechnung" e2e_protokoll_hat "Tisch $tisch" "nicht abgeschlossen"
  fi
  e2e_ok "Schreibvorgang $n: Rechnung $r, Belege $belege, Zeilen $z"
  e2e_anmelden
  if [ "$r" = 0 ]; then
    e2e_kasse_oeffnen "$tisch" 30
    e2e_kasse_klick "$E2E_KASSE" Peldenbon
    e2e_warte_fenster_weg '^TOTAL$'
    e2e_warte_sql "SELECT count(*) FROM Rechnungsuebersicht;" $((bisher + 1))
    e2e_warte ruhig ruhig
    e2e_gleich 0 "$(zeilen "$tisch")" "Zeilen nach dem zweiten Abschluss (Schreibvorgang $n)"
  fi
  n=$((n + 3))
done
[ "$n" -le 40 ] || e2e_fehler "der Abschluss schreibt mehr als 40 Mal"
e2e_fertig

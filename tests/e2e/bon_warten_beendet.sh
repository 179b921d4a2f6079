#!/usr/bin/env bash
# The till ends while it waits for the counter ticket in a stopped queue: once by
# SIGTERM (a shutdown), once by SIGKILL. Meanwhile the queue runs and the ticket
# prints. The next start stores its lines as sent; the kitchen ticket the till
# never handed over is told, naming the dish, and the next send prints it: every
# dish is printed once. The signal comes through gdb when the till first asks
# for the queue's state, two seconds into its wait, well before the send's bound.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

# e2e_ende_beim_warten TABLE SIGNAL: a drink and a dish sent on TABLE while the
# queue stands; the till ends by SIGNAL while it waits; the queue then prints.
e2e_ende_beim_warten() {
  e2e_pelde
  e2e_anmelden
  e2e_signal_bei Drucker::zustand "$2"
  e2e_senden_angehalten "$1"
  e2e_warte_getoetet
  e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM Druckauftraege WHERE Tisch = '$1' AND Dokument = 'Thekenbon';")" \
    "Aufzeichnung des Thekenbons"
  cupsenable "$E2E_DRUCKER"
  e2e_warte_auftraege 0
  e2e_gleich "Neu Neu" "$(e2e_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$1';")" \
    "Zeilen, während die Kasse nicht läuft"
}

# e2e_nach_neustart TABLE DOCUMENTS: after the restart the drink is sent and the
# dish new; the next send prints the kitchen ticket only.
e2e_nach_neustart() {
  e2e_pelde
  e2e_warte_fenster '^frmPin$' >/dev/null
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = '$1' ORDER BY PLU);" \
    "111:Neu 17:Alt"
  e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" \
    "wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x Schweinebraten"
  e2e_pruefe "nur der Küchenbon als nicht gedruckt gemeldet" test "$(e2e_log_zeilen 'wurde nicht gedruckt')" = 1
  e2e_druckfehler_ok
  e2e_ok "der nie übergebene Küchenbon von Tisch $1 ist gemeldet"
  e2e_anmelden
  e2e_tisch_oeffnen "$1"
  e2e_taste t
  e2e_warte_dokumente "$2"
  e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$1';" "Alt Alt"
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: $1" "Schweinebraten")" "Küchenbons von Tisch $1"
  e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: $1" "Pils")" "Thekenbons von Tisch $1"
  e2e_gleich "$2" "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
}

e2e_ende_beim_warten 7 TERM
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 7")" "Thekenbons nach SIGTERM"
e2e_nach_neustart 7 2
e2e_ok "SIGTERM beim Warten: Thekenbon einmal gedruckt, Positionen gesendet"

e2e_pelde_signal -TERM
e2e_ende_beim_warten 8 KILL
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 8")" "Thekenbons nach SIGKILL"
e2e_nach_neustart 8 4
e2e_ok "SIGKILL beim Warten: Thekenbon einmal gedruckt, Positionen gesendet"
e2e_fertig

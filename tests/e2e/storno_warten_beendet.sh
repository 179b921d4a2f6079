#!/usr/bin/env bash
# A drink and a dish of table 3 are cancelled; the send waits for the counter
# note (Storno-Theke) in a stopped queue and the till is shut down (SIGTERM).
# The note prints while the till is down. The next start moves the drink's
# cancellation to Stornos and tells the kitchen note the till never handed over,
# naming the dish; the next send prints only the kitchen note: each cancellation
# is printed once and booked once. The signal comes through gdb when the till
# first asks for the queue's state, two seconds into its wait.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_sql "INSERT INTO StornosTemporaer (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, Menge,
  Menge_Text, Gericht, EPREIS, GPREIS) VALUES
  (1, '$E2E_MITARBEITER', 'Gastraum', '3', 'Alt', 'Thekendrucker', 'Getränke', '17', -1, '-1x', 'Pils 0,3l', '2,90', '2,90'),
  (2, '$E2E_MITARBEITER', 'Gastraum', '3', 'Alt', 'Küchendrucker', 'Speisen', '111', -1, '-1x', 'Gulasch', '9,50', '9,50');"
cupsdisable "$E2E_DRUCKER"
e2e_tisch_oeffnen 3
e2e_signal_bei Drucker::zustand TERM
e2e_taste t
e2e_warte_getoetet
# Both notes are recorded before the first is handed over; the counter's is handed over.
e2e_gleich "Storno-Küche:0 Storno-Theke:1" \
  "$(e2e_sql "SELECT group_concat(Dokument || ':' || Stufe, ' ') FROM (SELECT * FROM Druckauftraege ORDER BY Dokument);")" \
  "Aufzeichnungen der Stornozettel"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_gleich 1 "$(e2e_dokumente_mit "Storno-Theke" "Pils")" "gedruckte Zettel der Theke"
e2e_gleich 2 "$(e2e_sql "SELECT count(*) FROM StornosTemporaer;")" "Stornos, während die Kasse nicht läuft"
e2e_ok "Kasse beendet, Storno-Theke gedruckt"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_sql "SELECT count(*) FROM Stornos WHERE PLU = '17';" 1
e2e_gleich "111" "$(e2e_sql "SELECT group_concat(PLU, ' ') FROM StornosTemporaer;")" "offene Stornos"
e2e_warte "Meldung zum Stornozettel der Küche" e2e_protokoll_hat \
  '"Storno-Küche" von Tisch 3 (Gastraum) wurde nicht gedruckt' "sobald Tisch 3 (Gastraum) wieder gesendet wird: -1x Gulasch"
e2e_pruefe "nur der Stornozettel der Küche als nicht gedruckt gemeldet" test "$(e2e_log_zeilen 'wurde nicht gedruckt')" = 1
e2e_ok "der nie übergebene Stornozettel der Küche ist gemeldet"
e2e_anmelden
e2e_tisch_oeffnen 3
e2e_taste t
e2e_warte_sql "SELECT group_concat(PLU, ' ') FROM (SELECT * FROM Stornos ORDER BY PLU);" "111 17"
e2e_warte_dokumente 2
e2e_warte_auftraege 0
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM StornosTemporaer;")" "offene Stornos"
e2e_gleich 1 "$(e2e_dokumente_mit "Storno-Küche" "Gulasch")" "Zettel der Küche"
e2e_gleich 1 "$(e2e_dokumente_mit "Storno-Theke" "Pils")" "Zettel der Theke"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Zettel"
e2e_ok "nach dem Neustart: jedes Storno einmal gedruckt und gebucht"
e2e_fertig

#!/usr/bin/env bash
# The till is killed while it waits for the counter ticket in a stopped queue;
# the ticket prints while the till is down and the print service then purges its
# history and is restarted, so that nothing it knew of the job is left. The
# ticket's job was stored when the service took it: the next start tells that the
# service can no longer say whether it printed, keeps the drink sent and never
# prints it again; the kitchen ticket the till never handed over is told, and the
# next send prints only it. The till is killed through gdb when it first asks
# for the queue's state, two seconds into its wait.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

e2e_pelde
e2e_anmelden
e2e_signal_bei Drucker::zustand KILL
e2e_senden_angehalten 7
e2e_warte_getoetet
e2e_gleich "1:1:1" \
  "$(e2e_sql "SELECT Stufe || ':' || (Auftrag > 0) || ':' || (Uuid <> '') FROM Druckauftraege WHERE Dokument = 'Thekenbon';")" \
  "Aufzeichnung des Thekenbons"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_warte_dokumente 1
e2e_enthaelt "$(e2e_text 1)" "Pils" "Thekenbon"
# The purge takes the printed documents along.
cancel -a -x "$E2E_DRUCKER"
e2e_warte "Verlauf des Druckdienstes gelöscht" e2e_keine_erledigten
# Its job events go with a restart.
e2e_cups_anhalten
e2e_cups_fortsetzen
e2e_gleich "Neu" "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7' AND PLU = '17';")" \
  "Getränk, während die Kasse nicht läuft"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat \
  "Der Druckdienst kann nicht mehr sagen, ob \"Thekenbon\" von Tisch 7 (Gastraum) gedruckt wurde" \
  "Bitte bei der Theke nachfragen"
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7' AND PLU = '17';" Alt
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_pruefe "der Thekenbon nicht als nicht gedruckt gemeldet" \
  test "$(e2e_log_zeilen '"Thekenbon" von Tisch 7 (Gastraum) wurde nicht gedruckt')" = 0
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_ok "nach dem Neustart: der vergessene Thekenbon wird als ungewiss gemeldet, nicht noch einmal gedruckt"

e2e_gleich Neu "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7' AND PLU = '111';")" "Schweinebraten"
e2e_pruefe "der nie übergebene Küchenbon ist gemeldet" e2e_protokoll_hat \
  '"Küchenbon" von Tisch 7 (Gastraum) wurde nicht gedruckt' "sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Schweinebraten"
e2e_anmelden
e2e_tisch_oeffnen 7
e2e_taste t
e2e_warte_dokumente 1
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '7';" "Alt Alt"
e2e_warte_auftraege 0
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Schweinebraten")" "Küchenbons"
e2e_gleich 0 "$(e2e_dokumente_mit "Pils")" "Thekenbons nach dem Löschen des Verlaufs"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Dokumente nach dem Löschen des Verlaufs"
e2e_ok "das Getränk ist einmal gedruckt, das Gericht beim nächsten Senden"
e2e_fertig

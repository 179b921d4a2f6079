#!/usr/bin/env bash
# The till is closed normally (its window asked to close, as a window manager's
# close button does) while a send waits for the counter ticket in a stopped
# queue, after the master code was typed meanwhile. The code is never named:
# not in the log, where the refused keys are counted as digits. The till ends
# cleanly and keeps the records of the documents it has not printed; the queue
# then prints the counter ticket; the next start stores its lines as sent and
# tells the kitchen ticket, naming the table to send again, which prints it once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

code=()
for ((i = 0; i < ${#E2E_MASTERCODE}; i++)); do code+=("KP_${E2E_MASTERCODE:i:1}"); done

# A drink and a dish sent on table 7 while the queue stands. Four seconds into the send, after the
# notice and well before the send's bound, the till's clock stands: the wait cannot end by the bound
# while the code is typed on the keypad and, once the till has refused it, the window is asked to
# close.
tisch=7
haupt=$(e2e_warte_fenster '^Pelde-Central$')
e2e_tisch_oeffnen "$tisch"
e2e_ziffern 17
e2e_taste KP_Enter
e2e_ziffern 111
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$tisch' AND TischDetails = 'Neu';" 2
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 4000
cupsdisable "$E2E_DRUCKER"
e2e_taste t
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_warte_uhr_steht
e2e_taste "${code[@]}" KP_Enter
e2e_warte_log "abgewiesen: Enter"
e2e_fenster_schliessen "$haupt"
# Once the window is gone the till has taken the request; its clock may go on for the ending.
e2e_warte_fenster_weg '^Pelde-Central$'
e2e_uhr_weiter
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach dem Schließen beim Warten"
e2e_gleich 0 "$(e2e_log_zeilen "Die Kasse wartet nicht länger auf")" "Senden bis zur Frist"

# The keys are refused one by one, the digits never named.
e2e_gleich "${#E2E_MASTERCODE}" "$(e2e_log_zeilen "abgewiesen: Ziffer")" "abgewiesene Ziffern"
e2e_gleich 1 "$(e2e_log_zeilen "abgewiesen: Enter")" "abgewiesenes Enter"
e2e_gleich 0 "$(grep -c "abgewiesen: [0-9]" "$E2E_TMP/pelde.log" || true)" "genannte Ziffern"
e2e_gleich 0 "$(grep -cF -- "$E2E_MASTERCODE" "$E2E_TMP/pelde.log" || true)" "Zeilen mit dem Code"
e2e_ok "der beim Warten getippte Code ist nirgends genannt"

# Both records are kept: the counter ticket's, handed over, and the kitchen ticket's, never begun.
e2e_gleich "Thekenbon Küchenbon" "$(e2e_sql "SELECT group_concat(Dokument, ' ') FROM (SELECT Dokument FROM Druckauftraege ORDER BY ID);")" \
  "Aufzeichnungen nach dem Schließen"
e2e_gleich "Neu Neu" "$(e2e_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$tisch';")" \
  "Zeilen nach dem Schließen"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_ok "beim Warten geschlossen: sauber beendet, beide Aufzeichnungen behalten"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = '$tisch' ORDER BY PLU);" \
  "111:Neu 17:Alt"
e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch $tisch (Gastraum) wurde nicht gedruckt" \
  "wird gedruckt, sobald Tisch $tisch (Gastraum) wieder gesendet wird: 1x Schweinebraten"
e2e_druckfehler_ok
e2e_ok "nach dem Neustart: Getränk gesendet, der nie übergebene Küchenbon gemeldet"

e2e_anmelden
vorher=$(e2e_anzahl_dokumente)
e2e_tisch_oeffnen "$tisch"
e2e_taste t
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$tisch';" "Alt Alt"
e2e_warte_dokumente $((vorher + 1))
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: $tisch" "Pils")" "Thekenbons von Tisch $tisch"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: $tisch" "Schweinebraten")" "Küchenbons von Tisch $tisch"
e2e_gleich $((vorher + 1)) "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das nächste Senden von Tisch $tisch druckt den Küchenbon einmal"
e2e_fertig

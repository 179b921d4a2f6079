#!/usr/bin/env bash
# A send the queue refuses leaves the table's lines new. Opened again, the table
# shows them at once as new lines with their sum, so the waiter types nothing
# again: the next "t" prints each ticket once, with the quantities first booked.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

tisch=5
e2e_tisch_oeffnen "$tisch"
e2e_ziffern "2*17"
e2e_taste KP_Enter
e2e_ziffern 113
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$tisch' AND TischDetails = 'Neu';" 2
cupsreject "$E2E_DRUCKER"
e2e_taste t
e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat "\"Thekenbon\" von Tisch $tisch (Gastraum) wurde nicht gedruckt" \
  "wird gedruckt, sobald Tisch $tisch (Gastraum) wieder gesendet wird: 2x Pils"
e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch $tisch (Gastraum) wurde nicht gedruckt" \
  "wird gedruckt, sobald Tisch $tisch (Gastraum) wieder gesendet wird: 1x Käsespätzle"
e2e_druckfehler_ok
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich "17:Neu 113:Neu" \
  "$(e2e_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = '$tisch' ORDER BY ID);")" \
  "Zeilen nach dem abgewiesenen Senden"
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "Dokumente nach dem abgewiesenen Senden"
e2e_ok "abgewiesenes Senden: beide Zeilen bleiben neu"

# Opened again, the table shows what waits: the new lines and their sum.
cupsaccept "$E2E_DRUCKER"
e2e_tisch_oeffnen "$tisch"
e2e_warte_log "Tisch $tisch geöffnet ("
e2e_gleich "Tisch $tisch geöffnet (Neu): 2x Pils 0,3l | 1x Käsespätzle | Summe 17,30 €" \
  "$(grep -o "Tisch $tisch geöffnet (.*" "$E2E_TMP/pelde.log" | tail -n 1)" \
  "Ansicht beim Öffnen"
e2e_screenshot wartende_zeilen >/dev/null
e2e_ok "der Tisch zeigt beim Öffnen die wartenden Zeilen mit ihrer Summe"

# Sent without typing anything: each ticket once, with the first quantities.
e2e_taste t
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$tisch';" "Alt Alt"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_dokumente 2
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: $tisch" "2x" "Pils")" "Thekenbons von Tisch $tisch"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: $tisch" "1x" "Käsespätzle")" "Küchenbons von Tisch $tisch"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_gleich "2|17 1|113" \
  "$(e2e_sql "SELECT group_concat(Menge || '|' || PLU, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = '$tisch' ORDER BY ID);")" \
  "gesendete Zeilen"
e2e_ok "das nächste Senden druckt jeden Bon einmal, nichts doppelt"
e2e_fertig

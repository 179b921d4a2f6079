#!/usr/bin/env bash
# One send, one bound. A drink and a dish are sent while the queue stands: the
# till waits for the counter ticket, and then the print service stops answering
# (SIGSTOP). However long it hangs, the send gives the screen back within 10 s
# of the key: the room plan reads the keys and a table opens while the service
# still hangs. Once it answers again the counter ticket prints; the kitchen
# ticket prints, or is told and printed by the next send: each dish once, and no
# doubt told about a ticket that printed.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# The service stops answering while the till waits: its clock stands four seconds into the send,
# short of the bound, until the service is stopped.
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 4000
e2e_senden_angehalten 3
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_warte_uhr_steht
cupsd_pid=$(cat "$E2E_CUPS/cupsd.pid")
kill -STOP "$cupsd_pid"
e2e_uhr_weiter

# The send ends by its bound; the counter ticket is watched from then on.
e2e_warte_log "Das Senden hielt die Kasse"
ms=$(grep -o 'Das Senden hielt die Kasse [0-9]* ms' "$E2E_TMP/pelde.log" | tail -1 | grep -o '[0-9][0-9]*')
e2e_pruefe "das Senden gab die Kasse nach höchstens 10 s frei ($ms ms)" test "$ms" -le 10000
e2e_pruefe "die Kasse wartet nicht länger auf den Thekenbon" \
  e2e_protokoll_hat 'Die Kasse wartet nicht länger auf "Thekenbon" von Tisch 3' "im Blick"
e2e_warte_abfrage frmRaum
e2e_tisch_oeffnen 9
e2e_screenshot haengt_frei >/dev/null
e2e_ok "die Kasse antwortet, während der Druckdienst hängt"

# The service answers again and the queue runs.
kill -CONT "$cupsd_pid"
cupsenable "$E2E_DRUCKER"
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '17';" Alt
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_auftraege 0
if [ "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '111';")" = Neu ]; then
  e2e_pruefe "der Küchenbon ist gemeldet" e2e_protokoll_hat '"Küchenbon" von Tisch 3 (Gastraum) wurde nicht gedruckt' \
    "wird gedruckt, sobald Tisch 3 (Gastraum) wieder gesendet wird: 1x Schweinebraten"
  e2e_taste t
  e2e_warte_abfrage frmRaum
  e2e_tisch_oeffnen 3
  e2e_taste t
  e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '111';" Alt
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_warte_auftraege 0
fi
e2e_warte_dokumente 2
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 3" "Pils")" "Thekenbons von Tisch 3"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: 3" "Schweinebraten")" "Küchenbons von Tisch 3"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_pruefe "kein Zweifel gemeldet" test "$(e2e_log_zeilen 'kann nicht mehr sagen')" = 0
e2e_ok "jedes Gericht einmal gedruckt, nichts verschwiegen"
e2e_fertig

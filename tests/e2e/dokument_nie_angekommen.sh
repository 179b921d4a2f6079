#!/usr/bin/env bash
# A job the print service made but whose document never reached it. The service stops (SIGSTOP)
# the moment the till sends the kitchen ticket's document; the till gives the hand-over up at the
# send's bound, and the service answers again afterwards. The job never prints: the dish is told
# and stays new, and the next send prints it once. Never told as printed or as counted sent while
# it was not.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_tisch_oeffnen 3
e2e_ziffern 17
e2e_taste KP_Enter
e2e_ziffern 113
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '3' AND TischDetails = 'Neu';" 2

# gdb stops the service when the second document of the send (the kitchen ticket) goes.
cupsd_pid=$(cat "$E2E_CUPS/cupsd.pid")
e2e_druckdienst_anhalten_bei cupsStartDocument 1
e2e_taste t
e2e_warte_ende "$E2E_GDB_PID"
e2e_warte_log "Das Senden hielt die Kasse"
e2e_warte_abfrage frmRaum
e2e_warte_dokumente 1
e2e_gleich "17:Alt 113:Neu" "$(e2e_sql "SELECT (SELECT '17:' || TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '17')
  || ' ' || (SELECT '113:' || TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '113');")" \
  "Pils und Käsespätzle, solange der Druckdienst hängt"
e2e_ok "der Druckdienst hängt beim Dokument des Küchenbons: die Käsespätzle bleiben neu"

kill -CONT "$cupsd_pid"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_auftraege 0
if [ "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '113';")" = Neu ]; then
  e2e_pruefe "die Käsespätzle sind gemeldet" e2e_protokoll_hat '"Küchenbon" von Tisch 3 (Gastraum) wurde nicht gedruckt' \
    "wird gedruckt, sobald Tisch 3 (Gastraum) wieder gesendet wird: 1x Käsespätzle"
  e2e_tisch_oeffnen 3
  e2e_taste t
  e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3' AND PLU = '113';" Alt
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_warte_auftraege 0
fi
e2e_warte "Küchenbon von Tisch 3" test "$(e2e_dokumente_mit "Küchenbon" "Tisch: 3" "Käsespätzle")" -ge 1
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: 3" "Käsespätzle")" "Küchenbons mit den Käsespätzle"
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 3" "Pils")" "Thekenbons mit dem Pils"
e2e_gleich 0 "$(e2e_log_zeilen 'nicht noch einmal gedruckt')" "Meldungen \"nicht noch einmal gedruckt\""
e2e_gleich 0 "$(e2e_log_zeilen 'kann nicht mehr sagen')" "Meldungen \"kann nicht mehr sagen\""
e2e_ok "die Käsespätzle einmal gedruckt, nichts als gesendet gezählt, was nicht gedruckt wurde"
e2e_fertig

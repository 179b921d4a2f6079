#!/usr/bin/env bash
# The print service's process is stopped (SIGSTOP) when a table is sent: the
# till says at once that it waits for the print service, gives the hand-over up
# after 10 s at most, and refuses by name the keys typed meanwhile (nothing is
# booked, no table opened); continued (SIGCONT), the counter ticket prints once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_tisch_oeffnen 4
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '4' AND TischDetails = 'Neu';" 1
cupsd_pid=$(cat "$E2E_CUPS/cupsd.pid")
# A second and a half into the send, after the notice and well before the hand-over's bound, the
# till's clock stands until the test has typed and looked: the wait cannot end under it.
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 1500
kill -STOP "$cupsd_pid"
e2e_taste t

# The waiting notice comes while the hand-over still waits, not after it. It lives for seconds
# only: the till's log tells when it is shown, a poll of the screen could miss it on a busy machine.
e2e_warte_log "Die Kasse wartet auf den Druckdienst"
e2e_warte_uhr_steht
e2e_screenshot wartehinweis >/dev/null
e2e_gleich 0 "$(e2e_log_zeilen "Die Kasse wartet nicht mehr auf den Druckdienst")" "Ende des Wartens vor der Anzeige"

# Keys typed meanwhile are refused one by one, in typing order, and shown.
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_log "abgewiesen: Enter"
e2e_screenshot abgewiesen >/dev/null
abgewiesen=$(grep -o 'abgewiesen: .*' "$E2E_TMP/pelde.log" | sed 's/^abgewiesen: //' | paste -sd' ')
e2e_gleich "Ziffer Ziffer Enter" "$abgewiesen" "abgewiesene Tasten"

# The hand-over ends by itself within its 10 s, the scheduler still stopped.
e2e_uhr_weiter
e2e_warte_log "Die Kasse wartet nicht mehr auf den Druckdienst"
gewartet=$(sed -n 's/.*wartet nicht mehr auf den Druckdienst (nach \([0-9]*\) ms).*/\1/p' "$E2E_TMP/pelde.log" | head -n 1)
e2e_pruefe "Übergabe dauerte ${gewartet} ms" test "$gewartet" -le 10000
e2e_screenshot aufgegeben >/dev/null

kill -CONT "$cupsd_pid"
# A message box of the send, if any, is answered; the till goes back to the room plan.
if fehler=$(e2e_fenster '^Fehler$' | tail -n 1) && [ -n "$fehler" ]; then
  e2e_fokus "$fehler"
  e2e_taste Return
  e2e_warte_fenster_weg '^Fehler$'
fi
e2e_warte_abfrage frmRaum
# Settled by the scheduler's answer: either the ticket printed, or it was never taken and
# its line is still new.
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich "4|17" "$(e2e_sql "SELECT group_concat(Tisch || '|' || PLU, ' ') FROM OffeneTische;")" \
  "nichts dazugebucht, kein anderer Tisch"
if [ "$(e2e_sql "SELECT TischDetails FROM OffeneTische;")" = "Neu" ]; then
  e2e_gleich 0 "$(e2e_anzahl_dokumente)" "gedruckt, aber die Zeile ist neu"
  e2e_tisch_oeffnen 4
  e2e_taste t
  e2e_warte_abfrage frmRaum
fi
e2e_warte_dokumente 1
e2e_warte_sql "SELECT TischDetails FROM OffeneTische;" Alt
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_enthaelt "$(e2e_text 1)" "Thekenbon" "Bon"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "angehaltener Druckdienst: sofort gesagt, nach höchstens 10 s weiter, Tasten abgewiesen, einmal gedruckt"
e2e_fertig

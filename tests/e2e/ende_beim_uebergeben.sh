#!/usr/bin/env bash
# The till is closed while it hands the counter ticket over to a print service that does not
# answer (stopped). A key or touch on the screen is refused then (the MENU too), but the window's
# own close (a desktop's close box, a session that ends) comes through, as "Pelde schließen" does:
# the till ends by itself with 0, and only once the hand-over has ended: no thread of it is left
# when the application is torn down. The next start, the service running again, tells the ticket
# that never reached it, and the next send prints it once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# At the start of the send the scheduler stops, and the MENU is touched and the window asked to
# close: both wait in the display's queue until the till looks at it again, in its wait for the
# counter ticket's hand-over. When the application is torn down, gdb lists every thread of the
# till.
cupsd_pid=$(cat "$E2E_CUPS/cupsd.pid")
haupt=$(e2e_warte_fenster '^Pelde-Central$')
cat >"$E2E_TMP/ende.gdb" <<GDB
set breakpoint pending on
set pagination off
break Drucker::Sendefrist::Sendefrist
commands 1
  shell kill -STOP $cupsd_pid
  shell xdotool mousemove 40 748 click 1
  shell python3 "$E2E_QUELLE/tests/support/fenster_schliessen.py" $haupt
  continue
end
break QApplication::~QApplication
commands 2
  echo === Abbau ===\n
  thread apply all bt 60
  echo === Ende ===\n
  continue
end
continue
GDB
e2e_gdb_starten -x "$E2E_TMP/ende.gdb"

e2e_tisch_oeffnen 7
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu';" 1
e2e_taste t
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach dem Schließen während der Übergabe"
e2e_warte_ende "$E2E_GDB_PID"
abbau=$(sed -n '/=== Abbau ===/,/=== Ende ===/p' "$E2E_TMP/gdb.log")
[ -n "$abbau" ] || e2e_fehler "gdb sah den Abbau der Anwendung nicht:"$'\n'"$(tail -n 30 "$E2E_TMP/gdb.log")"
e2e_enthaelt_nicht "$abbau" "beiseiteUebergeben" "Fäden der Kasse beim Abbau der Anwendung"
e2e_pruefe "Berührung des MENU abgewiesen" test "$(e2e_log_zeilen "Während des Druckens abgewiesen: Berührung")" = 1
e2e_ok "geschlossen während der Übergabe: Ende mit 0, erst nach der Übergabe"

kill -CONT "$cupsd_pid"
e2e_pelde
e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat "\"Thekenbon\" von Tisch 7 (Gastraum) wurde nicht gedruckt" "Pils"
e2e_druckfehler_ok
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich Neu "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7';")" "Pils von Tisch 7 nach dem Neustart"
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "Dokumente vor dem nächsten Senden"
e2e_anmelden
e2e_tisch_oeffnen 7
e2e_taste t
e2e_warte_dokumente 1
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7';" Alt
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 7" "Pils")" "Thekenbons von Tisch 7"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Dokumente"
e2e_fertig

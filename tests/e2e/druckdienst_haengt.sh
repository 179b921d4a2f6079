#!/usr/bin/env bash
# A receipt printer that names no queue is told at start, in a notice whose OK
# answers while the sign-in is in front, and nothing prints elsewhere: a send
# leaves its line new. Then, with
# the right queue, the print service's process is stopped (SIGSTOP) while the till
# watches a kitchen ticket: a table still opens and takes its bookings at once.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

sed -i 's/^Belegdrucker=.*/Belegdrucker=Gibtsnicht/' "$E2E_ORDNER/Pelde.ini"
e2e_pelde
pin=$(e2e_warte_fenster '^frmPin$')
e2e_warte "Meldung zum Belegdrucker" e2e_protokoll_hat 'Der Belegdrucker "Gibtsnicht" aus Pelde.ini' \
  'ist beim Druckdienst nicht eingerichtet'
hinweis=$(e2e_warte_fenster '^Druckfehler$')
e2e_screenshot belegdrucker_fehlt >/dev/null
eval "$(xdotool getwindowgeometry --shell "$hinweis")"
e2e_klick $((X + WIDTH / 2)) $((Y + HEIGHT - 34))
e2e_warte_fenster_weg '^Druckfehler$'
e2e_pruefe "die Anmeldung ist noch offen" test -n "$(e2e_fenster '^frmPin$')"
e2e_fokus "$pin"
e2e_ziffern "$E2E_PIN1"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^frmPin$'
e2e_tisch_oeffnen 2
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '2';" 1
e2e_taste t
e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat "\"Thekenbon\" von Tisch 2 (Gastraum) wurde nicht gedruckt" \
  "bleibt offen und wird gedruckt, sobald Tisch 2 (Gastraum) wieder gesendet wird: 1x Pils"
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_screenshot drucken_ohne_drucker >/dev/null
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "auf einem anderen Drucker gedruckt"
e2e_gleich Neu "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '2';")" "Position ohne Bon"
e2e_pelde_signal -TERM
e2e_ok "fehlender Belegdrucker gemeldet, nichts anderswo gedruckt"

sed -i "s/^Belegdrucker=.*/Belegdrucker=$E2E_DRUCKER/" "$E2E_ORDNER/Pelde.ini"
e2e_pelde
e2e_anmelden
cupsdisable "$E2E_DRUCKER"
e2e_tisch_oeffnen 5
e2e_ziffern 111
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '5';" 1
e2e_taste t
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '5';" Alt
cupsd_pid=$(cat "$E2E_CUPS/cupsd.pid")
kill -STOP "$cupsd_pid"
e2e_tisch_oeffnen 9
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '9';" 1
e2e_screenshot druckdienst_angehalten >/dev/null
kill -CONT "$cupsd_pid"
cupsenable "$E2E_DRUCKER"
e2e_warte_dokumente 1
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_ok "bei angehaltenem Druckdienst öffnet der Tisch und bucht"
e2e_fertig

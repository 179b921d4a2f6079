#!/usr/bin/env bash
# Tickets whose print jobs are cancelled in the stopped queue: the counter ticket
# that the till waits for and the kitchen ticket that it does not wait for. The
# lines still become sent, and a notice that stays until "OK" names the table,
# each ticket and the printer; pelde's log keeps the same lines. Then a receipt
# that waits in the stopped queue and is cancelled: the bill stays settled and
# the notice says where to print it again.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# Table 5: the counter ticket waits in the stopped queue. Four seconds into the send, after the
# notice and well before the send's bound, the till's clock stands until the test has looked.
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 4000
e2e_senden_angehalten 5

# The till waits for the counter ticket; it is cancelled in the queue.
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_warte_uhr_steht
e2e_gleich 1 "$(lpstat -o "$E2E_DRUCKER" | wc -l)" "wartende Aufträge"
cancel -a "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_uhr_weiter

protokoll_hat() {
  grep -F -- "$1" "$E2E_TMP/pelde.log" | grep -qF -- "$2"
}
e2e_warte "Meldung zum Thekenbon" protokoll_hat '"Thekenbon" von Tisch 5 (Gastraum) wurde nicht gedruckt' \
  "abgebrochen (Drucker \"$E2E_DRUCKER\")"
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_screenshot thekenbon_abgebrochen >/dev/null
# The sequence went on as laid out: the kitchen ticket went into the queue and
# both lines are sent; the till is back on the room plan.
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische ORDER BY ID);" \
  "17:Alt 111:Alt"
e2e_warte_abfrage frmRaum
e2e_warte_auftraege 1
e2e_ok "Thekenbon abgebrochen: gemeldet, Zeilen gesendet"

# The kitchen ticket waits in the stopped queue (a notice, the till goes on) and
# is cancelled after the waiter has moved on.
e2e_warte_fenster '^Drucker$' >/dev/null
cancel -a "$E2E_DRUCKER"
e2e_warte "Meldung zum Küchenbon" protokoll_hat '"Küchenbon" von Tisch 5 (Gastraum) wurde nicht gedruckt' \
  "abgebrochen (Drucker \"$E2E_DRUCKER\")"
e2e_warte_fenster_weg '^Drucker$'
e2e_screenshot kuechenbon_abgebrochen >/dev/null
e2e_pruefe "der Küchenbon wird nicht noch einmal gedruckt" protokoll_hat "Küchenbon" "seine Positionen gelten als gesendet"
e2e_ok "Küchenbon abgebrochen: gemeldet, ohne die Kasse aufzuhalten"

# One notice names both; "OK" closes it, and the room plan reads the keyboard.
hinweis=$(e2e_warte_fenster '^Druckfehler$')
eval "$(xdotool getwindowgeometry --shell "$hinweis")"
e2e_klick $((X + WIDTH / 2)) $((Y + HEIGHT - 35))
e2e_warte_fenster_weg '^Druckfehler$'
e2e_gleich 0 "$(lpstat -o "$E2E_DRUCKER" | wc -l)" "wartende Aufträge am Ende"
e2e_ok "Hinweis geschlossen"

# "O" settles table 5 with a receipt while the queue still stands.
e2e_tisch_oeffnen 5
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_gleich "1|5" "$(e2e_sql "SELECT RegNr, Tisch FROM Rechnungsuebersicht;")" "abgerechnete Rechnung"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM OffeneTische;")" "offene Zeilen nach dem Abrechnen"
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_pruefe "der wartende Beleg ist genannt" test "$(lpstat -o "$E2E_DRUCKER" | wc -l)" = 1
cancel -a "$E2E_DRUCKER"
e2e_warte "Meldung zum Beleg" protokoll_hat '"Beleg" von Tisch 5 (Gastraum) wurde nicht gedruckt' \
  "Die Rechnung Nr. 1 ist abgeschlossen. Drucken Sie den Beleg in der Rechnungsübersicht noch einmal."
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_warte_fenster_weg '^Drucker$'
e2e_screenshot beleg_abgebrochen >/dev/null
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM Rechnungsuebersicht;")" "die Rechnung bleibt abgerechnet"
e2e_ok "Beleg abgebrochen: Rechnung abgerechnet, Nachdruck genannt"

e2e_fertig

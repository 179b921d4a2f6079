#!/usr/bin/env bash
# The till dies (kill -9) while it watches two kitchen tickets in a stopped
# queue. Meanwhile one job is cancelled and the other prints. The next start
# tells the cancelled one, as the running till would have, and forgets both.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

cupsdisable "$E2E_DRUCKER"
for tisch in 6 7; do
  e2e_tisch_oeffnen "$tisch"
  e2e_ziffern 111
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$tisch';" 1
  e2e_taste t
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$tisch' AND TischDetails = 'Alt';" 1
done
e2e_warte_auftraege 2
e2e_gleich "6 7" "$(e2e_sql "SELECT group_concat(Tisch, ' ') FROM (SELECT Tisch FROM Druckauftraege ORDER BY ID);")" \
  "beobachtete Aufträge"

e2e_pelde_signal -KILL
# Table 6's ticket is cancelled, table 7's prints, while no till runs.
auftrag6=$(e2e_sql "SELECT Auftrag FROM Druckauftraege WHERE Tisch = '6';")
cancel "$auftrag6"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_ok "Kasse beendet; ein Küchenbon abgebrochen, einer gedruckt"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte "Meldung zum Küchenbon von Tisch 6" e2e_protokoll_hat '"Küchenbon" von Tisch 6 (Gastraum) wurde nicht gedruckt' \
  "abgebrochen (Drucker \"$E2E_DRUCKER\")"
e2e_pruefe "die Meldung sagt, was zu tun ist" e2e_protokoll_hat '"Küchenbon" von Tisch 6' "Bitte der Küche Bescheid geben"
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_screenshot nach_neustart >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_pruefe "der gedruckte Küchenbon wird nicht gemeldet" test "$(e2e_log_zeilen '"Küchenbon" von Tisch 7')" = 0
e2e_anmelden
e2e_ok "nach dem Neustart gemeldet und vergessen"
e2e_fertig

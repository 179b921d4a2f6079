#!/usr/bin/env bash
# The print scheduler stops for a moment and comes back: once while the till
# waits for a counter ticket in the stopped queue, once while it watches a
# kitchen ticket there. Neither job has ended: the till keeps waiting (the lines
# stay new) or watching, says that the print service does not answer, and when
# the scheduler is back each ticket prints once and nothing says "nicht gedruckt".
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# Table 5: the counter ticket waits in the stopped queue. The till's clock stands 2.5 s into the
# send while the scheduler stops, runs 3 s more for the till to find it gone and stands again,
# short of the send's bound, until the test has looked: the wait cannot end under it.
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 2500
e2e_senden_angehalten 5
e2e_warte_auftraege 1
e2e_warte_uhr_steht
e2e_cups_anhalten
e2e_uhr_halt 3000
e2e_warte "Meldung: Druckdienst antwortet nicht" e2e_protokoll_hat "Der Druckdienst antwortet nicht" \
  '"Thekenbon" von Tisch 5 (Gastraum) wartet'
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_warte_uhr_steht
e2e_screenshot dienst_weg_theke >/dev/null
e2e_gleich "17:Neu 111:Neu" "$(e2e_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische ORDER BY ID);")" \
  "Zeilen, während der Druckdienst fehlt"

# Back: the counter ticket prints, then the kitchen ticket, and the lines are sent.
e2e_cups_fortsetzen
e2e_uhr_weiter
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische ORDER BY ID);" "17:Alt 111:Alt"
e2e_warte_dokumente 2
e2e_enthaelt "$(e2e_text 1)" "Thekenbon" "erstes Dokument"
e2e_enthaelt "$(e2e_text 2)" "Küchenbon" "zweites Dokument"
e2e_warte_abfrage frmRaum
e2e_ok "Thekenbon: gewartet, während der Druckdienst fehlte, dann einmal gedruckt"

# Table 6: a dish alone; its kitchen ticket is watched in the stopped queue while
# the till goes on.
e2e_tisch_oeffnen 6
e2e_ziffern 111
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 1
cupsdisable "$E2E_DRUCKER"
e2e_taste t
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 0
e2e_warte_auftraege 1
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM Druckauftraege;")" "beobachtete Aufträge"

e2e_cups_anhalten
e2e_warte "Meldung: Druckdienst antwortet nicht" e2e_protokoll_hat "Der Druckdienst antwortet nicht" \
  '"Küchenbon" von Tisch 6 (Gastraum) wartet'
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_screenshot dienst_weg_kueche >/dev/null
e2e_cups_fortsetzen
e2e_warte_dokumente 3
e2e_enthaelt "$(e2e_text 3)" "Tisch: 6" "drittes Dokument"
e2e_warte_fenster_weg '^Drucker$'
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_ok "Küchenbon: beobachtet, während der Druckdienst fehlte, dann einmal gedruckt"

e2e_gleich 3 "$(e2e_anzahl_dokumente)" "Dokumente am Ende"
e2e_pruefe "kein Bon gilt als nicht gedruckt" test "$(e2e_log_zeilen "nicht gedruckt")" = 0
e2e_gleich "" "$(e2e_fenster '^Druckfehler$')" "Fehlerhinweis"
e2e_fertig

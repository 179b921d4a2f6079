#!/usr/bin/env bash
# The till dies (kill -9) while the receipt's document goes to the print
# service. The next start puts the table's lines back, stores no bill, says so
# and removes the empty job; the next settlement prints one receipt and stores
# one bill.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_tisch_oeffnen 3
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '3';" 1
e2e_taste t
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3';" "Alt"
e2e_warte_dokumente 1

# The till is killed the moment the first piece of a document goes.
e2e_toeten_bei cupsWriteRequestData

e2e_kasse_oeffnen 3 30
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_getoetet
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Rechnungsuebersicht;")" "Rechnungen nach dem Abbruch"
e2e_gleich 1 "$(e2e_auftraege)" "Auftrag ohne Dokument in der Warteschlange"
e2e_ok "Kasse beendet, während das Dokument des Belegs unterwegs war"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_auftraege 0
e2e_gleich "3:30:1" "$(e2e_sql "SELECT group_concat(Tisch || ':' || PLU || ':' || Menge, ' ') FROM OffeneTische;")" \
  "Zeilen nach dem Neustart"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Rechnungsuebersicht;")" "Rechnungen nach dem Neustart"
e2e_warte "Meldung zum Beleg" e2e_protokoll_hat '"Beleg" von Tisch 3 (Gastraum)' "nicht abgeschlossen"
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_ok "nach dem Neustart gemeldet, die Positionen stehen wieder auf dem Tisch"

e2e_anmelden
e2e_kasse_oeffnen 3 30
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT RegNr || '|' || Tisch || '|' || Gesamt FROM Rechnungsuebersicht;" "1|3|2,40"
e2e_warte_dokumente 2
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "der nächste Abschluss druckt einen Beleg und speichert eine Rechnung"
e2e_fertig

#!/usr/bin/env bash
# A pending cancellation of table 3 waits for its note. Another table's send
# never moves it to Stornos: only table 3's own send does, with its note
# printed. Each cancellation reaches its note once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_sql "INSERT INTO StornosTemporaer (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, Menge,
  Menge_Text, Gericht, EPREIS, GPREIS) VALUES
  (1, '$E2E_MITARBEITER', 'Gastraum', '3', 'Alt', 'Küchendrucker', 'Speisen', '111', -1, '-1x', 'Gulasch', '9,50', '9,50');"

e2e_tisch_oeffnen 5
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '5' AND TischDetails = 'Neu';" 1
e2e_taste t
e2e_warte_dokumente 1
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '5';" Alt
e2e_warte_abfrage frmRaum
e2e_enthaelt "$(e2e_text 1)" "Thekenbon" "Bon von Tisch 5"
e2e_gleich "3" "$(e2e_sql "SELECT group_concat(Tisch, ' ') FROM StornosTemporaer;")" "offene Stornos nach Tisch 5"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Stornos;")" "gebuchte Stornos nach Tisch 5"
e2e_ok "das Senden eines anderen Tisches lässt das offene Storno stehen"

e2e_tisch_oeffnen 3
e2e_taste t
e2e_warte_dokumente 2
e2e_warte_sql "SELECT Tisch || ':' || PLU FROM Stornos;" "3:111"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM StornosTemporaer;")" "offene Stornos"
zettel=$(e2e_text 2)
e2e_enthaelt "$zettel" "Storno-Küche" "Zettel von Tisch 3"
e2e_enthaelt "$zettel" "Gulasch" "Zettel von Tisch 3"
e2e_warte_abfrage frmRaum
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das Storno geht mit seinem eigenen Zettel in die Stornos"
e2e_fertig

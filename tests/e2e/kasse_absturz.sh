#!/usr/bin/env bash
# The till dies (kill -9) while the checkout of table 12 is open. The restart puts
# table 12's lines back from "Zahlen", and the next bill, at table 3, holds only
# table 3's coffee. A second till started on the same program folder says that
# the till runs already and ends, leaving the first as it was.
source "$(dirname "$0")/lib.sh"

e2e_demo_angemeldet

# Table 12: two beers and a schnitzel; table 3: a coffee. Both sent.
e2e_tisch_oeffnen 12
e2e_ziffern "2*17"
e2e_taste KP_Enter
e2e_ziffern 110
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '12';" 2
e2e_taste t
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Alt';" 2
e2e_tisch_oeffnen 3
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '3';" 1
e2e_taste t
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Alt';" 3

# The checkout of table 12 is open when the till dies.
e2e_tisch_oeffnen 12
e2e_taste o
e2e_warte_fenster '^TOTAL$' >/dev/null
e2e_warte_sql "SELECT group_concat(Tisch || ':' || VonTisch || ':' || PLU, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = 'Zahlen' ORDER BY ID);" \
  "Zahlen:12:17 Zahlen:12:110"
e2e_pelde_signal -KILL
e2e_ok "Kasse während der Abrechnung beendet"

# The restart gives table 12 its lines back before the sign-in.
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_gleich "3:30:1 12:110:1 12:17:2" \
  "$(e2e_sql "SELECT group_concat(Tisch || ':' || PLU || ':' || Menge, ' ') FROM (SELECT * FROM OffeneTische ORDER BY Tisch DESC, PLU);")" \
  "Zeilen nach dem Neustart"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = 'Zahlen' OR VonTisch IS NOT NULL;")" "Zeilen auf Zahlen"
e2e_anmelden

# The next bill, at table 3, holds the coffee alone.
e2e_kasse_oeffnen 3 30
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT RegNr || '|' || Tisch || '|' || Gesamt FROM Rechnungsuebersicht;" "1|3|2,40"
e2e_gleich "3|30|1" "$(e2e_sql "SELECT Tisch, PLU, Menge FROM RechnungDetails;")" "Rechnungszeilen"
e2e_gleich "12:110:1 12:17:2" \
  "$(e2e_sql "SELECT group_concat(Tisch || ':' || PLU || ':' || Menge, ' ') FROM (SELECT * FROM OffeneTische ORDER BY PLU);")" \
  "Tisch 12 nach der Rechnung von Tisch 3"
e2e_warte_dokumente 4
bon=$(e2e_text 4)
e2e_enthaelt "$bon" "Tisch: 3" "Bon"
e2e_enthaelt "$bon" "Kaffee" "Bon"
e2e_enthaelt_nicht "$bon" "Pils" "Bon"
e2e_enthaelt_nicht "$bon" "Schnitzel" "Bon"
e2e_ok "nächste Rechnung nur mit den eigenen Zeilen"

# A second till on the same folder says so and ends with 1; the first goes on.
vorher=$(e2e_sql "SELECT count(*) FROM OffeneTische;")
e2e_starte zweite bash -c "cd '$E2E_ORDNER' && QT_QPA_PLATFORM=xcb exec '$E2E_ORDNER/pelde'"
zweite=$E2E_LETZTE_PID
hinweis=$(e2e_warte_fenster '^Pelde$')
e2e_screenshot zweite-kasse >/dev/null
e2e_fokus "$hinweis"
e2e_taste Return
e2e_warte_ende "$zweite"
e2e_gleich 1 "$E2E_RC" "Rückgabewert der zweiten Kasse"
e2e_gleich "$vorher" "$(e2e_sql "SELECT count(*) FROM OffeneTische;")" "Zeilen nach dem zweiten Start"
e2e_ok "zweite Kasse beendet sich"

e2e_fertig

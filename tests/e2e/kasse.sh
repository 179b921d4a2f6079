#!/usr/bin/env bash
# Checkout through the capture queue: book two drinks on table 12, send them with
# "T&OTAL", move one line back to the table (split bill) and settle the rest with
# "Peldenbon"; then settle the line left on the table.
source "$(dirname "$0")/lib.sh"

e2e_demo_angemeldet

# Two beers and a coffee on table 12.
e2e_tisch_oeffnen 12
e2e_ziffern "2*17"
e2e_taste KP_Enter
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 2

# T&OTAL sends the table (counter ticket), then opens the checkout.
vorher=$(e2e_anzahl_dokumente)
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT Tisch || ':' || PLU || ':' || Menge FROM OffeneTische ORDER BY ID;" $'Zahlen:17:2\nZahlen:30:1'
e2e_screenshot kasse >/dev/null
nach_bon=$((vorher + 1))
e2e_warte_dokumente "$nach_bon"
e2e_enthaelt "$(e2e_text "$nach_bon")" "Thekenbon" "Bon vor der Kasse"

# "<" takes the bill's last line, the coffee, back to the table; "Peldenbon" settles the rest.
e2e_kasse_klick "$kasse" "<"
e2e_warte_sql "SELECT Tisch || ':' || PLU FROM OffeneTische ORDER BY ID;" $'Zahlen:17\n12:30'
e2e_screenshot geteilt >/dev/null
e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_dokumente $((nach_bon + 1))
bon=$(e2e_text $((nach_bon + 1)))
for teil in "Abrechnung" "Tisch: 12" "Es bediente Sie $E2E_MITARBEITER" "Pils 0,3l" \
  "Netto" "4,87" "Enthaltene MwSt. 19%" "0,93" "BAR" "5,80 €" "Vielen Dank für Ihren Besuch."; do
  e2e_enthaelt "$bon" "$teil" "Bon"
done
e2e_enthaelt_nicht "$bon" "Kaffee" "Bon"
e2e_gleich "1|$E2E_MITARBEITER|Gastraum|12|5,80|||Peldenbon|5,80" \
  "$(e2e_sql "SELECT RegNr, Mitarbeiter, Station, Tisch, BAR, KARTE, GUTSCHEIN, Beleg, Gesamt FROM Rechnungsuebersicht;")" \
  "Rechnungskopf"
e2e_gleich "1|12|17|2|5,80" "$(e2e_sql "SELECT RegNr, Tisch, PLU, Menge, GPREIS FROM RechnungDetails;")" "Rechnungszeilen"
e2e_gleich "Alt|Gastraum|12|30|1" \
  "$(e2e_sql "SELECT TischDetails, Station, Tisch, PLU, Menge FROM OffeneTische;")" "Zeile auf dem Tisch"
e2e_screenshot raumplan >/dev/null
e2e_ok "geteilte Rechnung mit Peldenbon"

# The rest of the table: open it again and settle.
e2e_tisch_oeffnen 12
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT Tisch FROM OffeneTische;" Zahlen
e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_sql "SELECT RegNr || ':' || Gesamt FROM Rechnungsuebersicht ORDER BY RegNr;" $'1:5,80\n2:2,40'
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM OffeneTische;")" "offene Zeilen"
e2e_ok "Rest der Rechnung"

e2e_fertig

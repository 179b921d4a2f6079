#!/usr/bin/env bash
# A voucher worth more than the bill: two beers (5,80) paid with a voucher of 25 typed into the
# checkout's two voucher boxes. The bill stores the voucher and the change paid out as negative
# cash; the receipt and its reprint from the invoice overview show both, and net and VAT of the
# bill. The overview refuses to make the bill a card payment. Screen positions are those of the
# layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_demo_angemeldet

e2e_tisch_oeffnen 12
e2e_ziffern "2*17"
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 1
# T&OTAL sends the table (counter ticket), then opens the checkout.
vorher=$(e2e_anzahl_dokumente)
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT Tisch || ':' || PLU FROM OffeneTische;" "Zahlen:17"
vorher=$((vorher + 1))
e2e_warte_dokumente "$vorher"

# "GUTSCHEIN": the number box, then the amount box, both titled "Gutschein-Nr.".
e2e_kasse_klick "$kasse" GUTSCHEIN
nummer=$(e2e_warte_fenster '^Gutschein-Nr\.$')
e2e_fokus "$nummer"
e2e_tippe 4711
e2e_taste Return
ein_anderes() {
  local w
  for w in $(e2e_fenster '^Gutschein-Nr\.$'); do
    [ "$w" = "$nummer" ] || return 0
  done
  return 1
}
e2e_warte "Feld des Gutscheinbetrags" ein_anderes
betrag=$(e2e_fenster '^Gutschein-Nr\.$' | grep -vx "$nummer" | tail -n 1)
e2e_fokus "$betrag"
e2e_tippe 25
e2e_taste Return
e2e_warte_fenster_weg '^Gutschein-Nr\.$'
e2e_screenshot gutschein >/dev/null

e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT GUTSCHEIN || '|' || BAR || '|' || KARTE || '|' || Gesamt FROM Rechnungsuebersicht;" \
  "25,00|-19,20||5,80"
e2e_warte_dokumente $((vorher + 1))
bon=$(e2e_text $((vorher + 1)))
for teil in "Abrechnung" "Pils 0,3l" "Netto" "4,87" "Enthaltene MwSt. 19%" "0,93" "GUTSCHEIN/BAR" "5,80 €" \
  "GUTSCHEIN" "25,00 €" "RÜCKGELD" "-19,20 €"; do
  e2e_enthaelt "$bon" "$teil" "Bon"
done
e2e_ok "Gutschein über dem Betrag: Rückgeld auf dem Bon, wie gespeichert"

# MENU, second code, "Rechnungsübersicht": today's bill, its receipt printed again.
e2e_klick 40 748
e2e_pin2_bestaetigen
menue=$(e2e_warte_menue)
eval "$(xdotool getwindowgeometry --shell "$menue")"
e2e_klick $((X + 60)) $((Y + 16))
e2e_warte_fenster '^Rechnungsübersicht$' >/dev/null
e2e_klick 560 565  # "Peldenbon"
e2e_warte_dokumente $((vorher + 2))
nachdruck=$(e2e_text $((vorher + 2)))
for teil in "Abrechnung" "Netto" "4,87" "0,93" "GUTSCHEIN/BAR" "5,80 €" "25,00 €" "RÜCKGELD" "-19,20 €"; do
  e2e_enthaelt "$nachdruck" "$teil" "Nachdruck"
done
e2e_ok "Nachdruck aus der Rechnungsübersicht mit Rückgeld"

# "KARTE" for this bill is refused with its reason: the change went out of the drawer in cash.
# The bill, the receipt and the invoice printed again still tell the voucher and the change.
e2e_klick 153 565  # "KARTE"
meldung=$(e2e_warte_fenster '^Pelde$')
fest=$(printf '\xc2\xa0') # keeps an amount with its sign
e2e_warte "Meldung zur Zahlart" e2e_protokoll_hat \
  "Die Zahlungsart der Rechnung 1 kann nicht in „KARTE“ geändert werden: Die Rechnung wurde mit einem Gutschein über 25,00$fest€" \
  "und 19,20$fest€ Rückgeld gingen bar aus der Kasse. Mit „KARTE“ stimmten Kasse und Belege nicht mehr überein."
e2e_screenshot karte_verweigert >/dev/null
e2e_fokus "$meldung"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_gleich "|25,00|-19,20||5,80" \
  "$(e2e_sql "SELECT Zahlungsart || '|' || GUTSCHEIN || '|' || BAR || '|' || KARTE || '|' || Gesamt FROM Rechnungsuebersicht;")" \
  "Zahlungsart und Beträge"
e2e_klick 560 565  # "Peldenbon"
e2e_warte_dokumente $((vorher + 3))
e2e_klick 697 565  # "Rechnung"
e2e_warte_dokumente $((vorher + 4))
for n in $((vorher + 3)) $((vorher + 4)); do
  beleg=$(e2e_text "$n")
  for teil in "GUTSCHEIN/BAR" "5,80 €" "25,00 €" "RÜCKGELD" "-19,20 €"; do
    e2e_enthaelt "$beleg" "$teil" "Nachdruck $n"
  done
  e2e_enthaelt_nicht "$beleg" "KARTE" "Nachdruck $n"
done
e2e_klick 808 565  # "Beenden"
e2e_warte_fenster_weg '^Rechnungsübersicht$'
e2e_ok "Zahlart KARTE verweigert; Rechnung und beide Nachdrucke zeigen Gutschein und Rückgeld"
e2e_fertig

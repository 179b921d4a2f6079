#!/usr/bin/env bash
# A drink created on the menu page is a drink everywhere: made in the dish dialog under
# "Bier", booked twice on table 12 it is one line of two, settled with "Peldenbon" it
# counts in the turnover report's drinks sum, also once another program changed it. Screen
# positions are those of the layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_demo_angemeldet
e2e_verwaltung

# Link 3: the menu page; "Getränke" opened, "Bier" listed.
e2e_klick 974 330
e2e_klick 60 12
e2e_taste Right
e2e_klick 56 66

# "Neues Gericht" from the list's menu: PLU 78 "Bock 0,5l" at 4,20.
e2e_neues_gericht 78 "Bock 0,5l" 4,20 19
e2e_warte_sql "SELECT WG || '|' || Gericht || '|' || EPREIS || '|' || IDWG FROM Artikelgruppe WHERE PLU = '78';" \
  "Bier|Bock 0,5l|4,20|Getränke"
e2e_ok "neues Getränk im Gerichtdialog"

# "Stationen": the room plan; table 12, the new drink twice by its number.
e2e_klick 972 15
e2e_tisch_oeffnen 12
e2e_ziffern 78
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 1
e2e_ziffern 78
e2e_taste KP_Enter
e2e_warte_sql "SELECT PLU || '|' || Menge || '|' || GPREIS || '|' || IDWG FROM OffeneTische;" "78|2|8,40|Getränke"
e2e_screenshot gebucht >/dev/null
e2e_ok "zweimal gebucht, eine Zeile"

# T&OTAL sends the table and opens the checkout; "Peldenbon" settles the bill.
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT Tisch FROM OffeneTische;" Zahlen
# shellcheck disable=SC2046
e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT PLU || '|' || Menge || '|' || GPREIS || '|' || IDWG FROM RechnungDetails;" "78|2|8,40|Getränke"
belege=$(e2e_anzahl_dokumente)
e2e_ok "abgerechnet"

# Link 6, "Umsatzbericht", "Gesamtumsatz Anzeigen": the report of the day the page opened
# on, which it names. Before 04:00 the till books on the business day before, and the
# report of the calendar day holds nothing of the bill.
e2e_verwaltung
e2e_klick 972 660
e2e_klick 95 65
e2e_klick 755 87
e2e_warte_dokumente $((belege + 1))
umsatz=$(e2e_text $((belege + 1)) | tr -s " ")
berichtstag=$(sed -n 's/.*\b\([0-3][0-9]\)\.\([01][0-9]\)\.\([0-9]\{4\}\)\b.*/\3-\2-\1/p' <<<"$umsatz" | head -n 1)
[ -n "$berichtstag" ] || e2e_fehler "der Umsatzbericht nennt keinen Tag:"$'\n'"$umsatz"
if [ "$(e2e_sql "SELECT Datum FROM RechnungDetails;")" = "$berichtstag" ]; then
  e2e_enthaelt "$umsatz" "Umsatz Getränke 8,40" "Umsatzbericht"
  e2e_enthaelt "$umsatz" "8,40 €" "Umsatzbericht"
  e2e_ok "im Getränkeumsatz"
else
  e2e_enthaelt_nicht "$umsatz" "8,40" "Umsatzbericht vom $berichtstag"
  e2e_ok "nicht im Umsatz des Kalendertags"
fi

# The line changed by another program (the sqlcipher command line) while the till runs: the
# next report counts it with its new amount and the report's day.
e2e_sql "UPDATE RechnungDetails SET GPREIS = '12,60', Datum = '$berichtstag' WHERE PLU = '78';" >/dev/null
e2e_klick 755 87
e2e_warte_dokumente $((belege + 2))
umsatz=$(e2e_text $((belege + 2)) | tr -s " ")
e2e_enthaelt "$umsatz" "Umsatz Getränke 12,60" "Umsatzbericht nach Änderung"
e2e_enthaelt "$umsatz" "12,60 €" "Umsatzbericht nach Änderung"
e2e_ok "von außen geändert, neu summiert"

e2e_fertig

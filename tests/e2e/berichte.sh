#!/usr/bin/env bash
# Reports: settled bills and open lines of today, the reports page through its
# administration link, the waiter report for all waiters as a preview, the
# cancellation list closed without a window manager, the
# turnover report printed, and the invoice overview from the MENU reprinting a
# receipt. Screen positions are those of the layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

# The second code of the signed-in waiter in the dialog that a gate opened.
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

# Everything on the calendar day, which the reports page and the invoice overview show at
# first, each as it opens: the same bill and open line (and later cancellation) on today and on
# tomorrow, so that a run across midnight finds them on the day the till shows (each
# shows one day). The till books on the day before until 04:00: such lines are not in
# that range at night.
heute=$(date +%F)
morgen=$(date -d "$heute + 1 day" +%F)
regnr=0
for tag in "$heute" "$morgen"; do
  regnr=$((regnr + 1))
  e2e_sql "INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, GUTSCHEIN, Beleg, Gesamt)
  VALUES ($regnr, '$tag', '12:00:00', 'Gastraum', '$E2E_MITARBEITER', '12', '21,90', '', '', 'Peldenbon', '21,90');
INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, Menge, PLU, Gericht, EPREIS, GPREIS, Datum, Zeit)
  VALUES ($regnr, 'Gastraum', '12', '$E2E_MITARBEITER', 'Getränke', 3, '17', 'Pils 0,3l', '2,90', '8,70', '$tag', '12:00:00'),
         ($regnr, 'Gastraum', '12', '$E2E_MITARBEITER', 'Speisen', 1, '110', 'Schnitzel', '13,20', '13,20', '$tag', '12:00:00');
INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, IDWG, PLU, Menge, Gericht, EPREIS, GPREIS, Datum, Zeit)
  VALUES ('$E2E_MITARBEITER', 'Gastraum', '14', 'Alt', 'Getränke', '17', 2, 'Pils 0,3l', '2,90', '5,80', '$tag', '12:00:00');" \
    >/dev/null
done
e2e_pelde

e2e_anmelden

# Administration heading, confirmed with the second code.
e2e_verwaltung

# Link 6 ("Freie Berichte"): the reports page with the waiter report chosen.
e2e_klick 972 660
e2e_screenshot seite >/dev/null
e2e_klick 755 87   # "Anzeigen"
vorschau=$(e2e_warte_fenster '^ReportKellnerBericht$')
e2e_warte_sql "SELECT Kellner || '|' || ifnull(Offen, '') || '|' || ifnull(Kassiert, '') FROM AktuellesBericht;" \
  "$E2E_MITARBEITER|5,80|21,90"
e2e_screenshot vorschau >/dev/null
# Above the status bar (from y 730 on), closed by its key at the bottom right: no window
# manager, no close box.
eval "$(xdotool getwindowgeometry --shell "$vorschau")"
[ $((Y + HEIGHT)) -le 730 ] || e2e_fehler "Vorschau reicht bis y $((Y + HEIGHT)) über die Leiste"
e2e_klick $((X + WIDTH - 55)) $((Y + HEIGHT - 25))  # "Schließen" of the preview
e2e_warte_fenster_weg '^ReportKellnerBericht$'
e2e_ok "Kellnerbericht als Vorschau"

# The cancellation list: above the status bar, Escape and its key "Schließen" close it.
for tag in "$heute" "$morgen"; do
  e2e_sql "INSERT INTO Stornos (Kellner, Station, Tisch, IDWG, PLU, Menge, Menge_Text, Gericht, EPREIS, GPREIS, Datum, Zeit)
  VALUES ('$E2E_MITARBEITER', 'Gastraum', '12', 'Getränke', '87654321', -32767, '-32767x',
          'Spätburgunder Weißherbst Qualitätswein trocken, Baden 0,25 l', '30518,21', '-999990187,07', '$tag', '12:00');" \
    >/dev/null
done
e2e_klick 95 91    # "Stornobericht"
e2e_klick 755 87   # "Anzeigen "
liste=$(e2e_warte_fenster '^Form1$')
e2e_screenshot stornoliste >/dev/null
eval "$(xdotool getwindowgeometry --shell "$liste")"
[ $((Y + HEIGHT)) -le 730 ] || e2e_fehler "Stornoliste reicht bis y $((Y + HEIGHT)) über die Leiste"
e2e_fokus "$liste"
xdotool key Escape
e2e_warte_fenster_weg '^Form1$'
e2e_klick 755 87   # "Anzeigen " again
liste=$(e2e_warte_fenster '^Form1$')
eval "$(xdotool getwindowgeometry --shell "$liste")"
e2e_klick $((X + 60)) $((Y + HEIGHT - 24))  # "Schließen"
e2e_warte_fenster_weg '^Form1$'
e2e_ok "Stornoliste über der Leiste, schließt mit Escape und mit ihrer Taste"

# The turnover report goes to the printer.
e2e_klick 95 65    # "Umsatzbericht"
e2e_klick 755 87   # "Gesamtumsatz Anzeigen"
e2e_warte_dokumente 1
umsatz=$(e2e_text 1)
for teil in "Umsatzbericht" "Umsatz Getränke" "8,70" "Umsatz Speisen" "13,20" "Netto" "18,40" "MwSt. 19%" "3,50" \
  "TOTAL" "21,90 €"; do
  e2e_enthaelt "$umsatz" "$teil" "Umsatzbericht"
done
e2e_ok "Umsatzbericht gedruckt"

# MENU, second code, "Rechnungsübersicht": today's bill is listed.
e2e_klick 40 748
e2e_pin2_bestaetigen
menue=$(e2e_warte_menue)
# "Rechnungsübersicht", the first entry, a finger high: the menu opens upwards from the bar.
eval "$(xdotool getwindowgeometry --shell "$menue")"
e2e_klick $((X + 60)) $((Y + 16))
uebersicht=$(e2e_warte_fenster '^Rechnungsübersicht$')
e2e_screenshot uebersicht >/dev/null
e2e_klick 560 565  # "Peldenbon": the receipt of bill 1 again
e2e_warte_dokumente 2
bon=$(e2e_text 2)
for teil in "Abrechnung" "Gastraum" "Tisch: 12" "Es bediente Sie $E2E_MITARBEITER" "Pils 0,3l" "Schnitzel" "21,90 €"; do
  e2e_enthaelt "$bon" "$teil" "Nachdruck"
done
e2e_klick 808 565  # "Beenden"
e2e_warte_fenster_weg '^Rechnungsübersicht$'
e2e_ok "Rechnungsübersicht mit Nachdruck"
e2e_fertig

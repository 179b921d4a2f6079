#!/usr/bin/env bash
# Staff administration with the mouse: open the staff page through the
# administration links, create an employee on the card after the second code,
# grant him a station by its cell, activate him, and sign in with his code. The card of an older
# row with empty (null) fields opens and saves.
# Screen positions are those of the layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten
e2e_pelde

e2e_anmelden

# Administration heading of the navigation panel, confirmed with the second code.
e2e_verwaltung
e2e_screenshot verwaltung >/dev/null

# Link 2: the staff page.
e2e_klick 974 220
e2e_screenshot seite >/dev/null

# Right button on row 1 (selected by the press): the pop-up menu, "Neuer Mitarbeiter".
xdotool mousemove --sync 60 30 click 3
e2e_warte_menue >/dev/null
e2e_screenshot popup >/dev/null
e2e_klick 140 40
pin2=$(e2e_warte_fenster '^Pin 2$')
e2e_fokus "$pin2"
e2e_tippe "$E2E_PIN2"
e2e_taste Return
karte=$(e2e_warte_fenster '^Kellnerkartei$')
e2e_fokus "$karte"
e2e_screenshot karte >/dev/null

# The card opens in the last name; the codes lie after the e-mail, Pin 2 after the buttons.
e2e_tippe Berg
e2e_taste Tab
e2e_tippe Bea
e2e_taste Tab Tab Tab Tab Tab Tab Tab
e2e_tippe 5151
e2e_taste Tab Tab Tab
e2e_tippe 5252
e2e_klick 678 626   # "Speichern"
e2e_warte_fenster_weg '^Kellnerkartei$'
e2e_warte_fenster_weg '^Pin 2$'
e2e_gleich "|Bea Berg|Berg|Bea|0|0" \
  "$(e2e_sql "SELECT Status, Mitarbeiter, Nachname, Vorname, Gastraum, MENUSPERRE FROM Kellner WHERE ID = 2;")" \
  "neuer Mitarbeiter"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Kellner WHERE Pin1 = '5151' OR Pin2 = '5252';")" \
  "Codes nur als Hash gespeichert"
e2e_ok "neuer Mitarbeiter gespeichert"
e2e_screenshot liste >/dev/null

# The picture of his "Gastraum" cell grants the station at once, without a code.
e2e_klick 289 60
e2e_warte_sql "SELECT Gastraum FROM Kellner WHERE ID = 2;" 1
e2e_ok "Station freigegeben"

# His check box activates him after the second code.
e2e_klick 11 60
e2e_pin2_bestaetigen
e2e_warte_sql "SELECT Status FROM Kellner WHERE ID = 2;" aktiviert
e2e_screenshot aktiviert >/dev/null
e2e_ok "Mitarbeiter aktiviert"

# An employee of older data whose row holds no value in several fields (no street, no codes):
# his card opens with those fields empty, without an error; saved with two new codes, the empty
# fields hold the empty text and the rest stays.
e2e_sql "INSERT INTO Kellner (Status, Mitarbeiter, Nachname, Vorname, Ort) VALUES ('aktiviert', 'Otto Alt', 'Alt', 'Otto', 'Ulm');"
e2e_klick 972 15
e2e_verwaltung
e2e_klick 974 220
# His row clicked, then its menu (from the clicked row only): "Bearbeiten".
e2e_klick 60 88
xdotool click 3
e2e_warte_menue >/dev/null
e2e_taste Down Down Return
pin2=$(e2e_warte_fenster '^Pin 2$')
e2e_fokus "$pin2"
e2e_tippe "$E2E_PIN2"
e2e_taste Return
karte=$(e2e_warte_fenster '^Kellnerkartei$')
e2e_fokus "$karte"
e2e_screenshot alte_karte >/dev/null
e2e_gleich 0 "$(e2e_log_zeilen "Fehlernummer")" "Fehlermeldungen beim Öffnen der Karte"
e2e_taste Tab Tab Tab Tab Tab Tab Tab Tab
e2e_tippe 7171
e2e_taste Tab Tab Tab
e2e_tippe 7272
e2e_klick 678 626   # "Speichern"
e2e_warte_fenster_weg '^Kellnerkartei$'
e2e_warte_fenster_weg '^Pin 2$'
e2e_gleich "Otto Alt|Alt|Otto|Ulm|||||1|1" \
  "$(e2e_sql "SELECT Mitarbeiter, Nachname, Vorname, Ort, Straße, Land, Telefon, Mobil, Pin1 <> '', Pin2 <> '' FROM Kellner WHERE ID = 3;")" \
  "ältere Zeile gespeichert"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Kellner WHERE ID = 3 AND (Straße IS NULL OR Email IS NULL);")" \
  "leere Felder"
e2e_ok "Karte einer älteren Zeile mit leeren Feldern"

# "Stationen", "Abmelden" on the room plan: he signs in with the code typed on his card.
e2e_klick 972 15
e2e_klick 815 20
anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_ziffern 5151
e2e_taste KP_Enter
e2e_warte_fenster_weg '^frmPin$'
e2e_warte_abfrage frmRaum
e2e_pruefe "keine Meldung bei der Anmeldung" test -z "$(e2e_fenster '^Pelde$')"
e2e_screenshot angemeldet >/dev/null
e2e_ok "neuer Mitarbeiter angemeldet"
e2e_fertig

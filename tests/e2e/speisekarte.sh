#!/usr/bin/env bash
# Menu administration with mouse and keyboard: open the menu page through the
# administration links, list the dishes of "Bier", create a dish in the dish
# dialog and find it in the database and in the list.
# Screen positions are those of the layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde

e2e_anmelden

# Administration heading of the navigation panel, confirmed with the second code.
e2e_verwaltung
e2e_screenshot verwaltung >/dev/null

# Link 3: the menu page. "Getränke" is opened with the keyboard.
e2e_klick 974 330
e2e_klick 60 12
e2e_taste Right
e2e_screenshot baum >/dev/null

# A click on "Bier" lists its five dishes.
e2e_klick 56 66

# Right mouse button on the list: its menu; the first entry opens the dish dialog.
e2e_neues_gericht 77 Dunkles 3,9 19
e2e_warte_sql "SELECT WG || '|' || Gericht || '|' || EPREIS || '|' || MwSt || '|' || Bondrucker || '|' || Stationsdrucker || '|' || Extra FROM Artikelgruppe WHERE PLU = '77';" \
  "Bier|Dunkles|3,90|19|Thekendrucker|kein Drucker|0"
e2e_screenshot gespeichert >/dev/null
e2e_ok "neues Gericht gespeichert"

e2e_fertig

#!/usr/bin/env bash
# Table layout with the mouse: open the stations page through the
# administration links, choose "Stationsdetails", drag a table to a new place
# and store it, widen it at its right edge, and find both in the database.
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


# Link 1: the stations page, then its tab "Stationsdetails".
e2e_klick 974 110
e2e_screenshot stationen >/dev/null
e2e_klick 690 13
e2e_screenshot details >/dev/null

# Table 1 dragged onto a free place of the picture, then pressed once to store it.
xdotool mousemove --sync 80 100 mousedown 1
xdotool mousemove --sync 150 300
xdotool mousemove --sync 300 560
e2e_screenshot ziehen >/dev/null
xdotool mouseup 1
# Letting go stores nothing (checked as soon as the button is up).
e2e_gleich "700.0|700.0" "$(e2e_sql "SELECT Links || '|' || Oben FROM TabellePicTisch WHERE Name = '1';")" "vor dem Speichern"
e2e_klick 300 560
e2e_warte_sql "SELECT Links || '|' || Oben FROM TabellePicTisch WHERE Name = '1';" "4005.0|7605.0"
e2e_ok "Tisch verschoben und gespeichert"

# Its right edge band (80 to 100 twips inside the edge), dragged to the right.
xdotool mousemove --sync 350 579
xdotool mousemove --sync 360 579
xdotool mousedown 1
xdotool mousemove --sync 400 579
xdotool mousemove --sync 429 579
xdotool mouseup 1
e2e_warte_sql "SELECT Breite || '|' || Hoehe FROM TabellePicTisch WHERE Name = '1';" "2250.0|1000.0"
e2e_screenshot breiter >/dev/null
e2e_ok "Tisch verbreitert"

e2e_fertig

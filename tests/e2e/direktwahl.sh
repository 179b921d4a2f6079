#!/usr/bin/env bash
# Key layout administration with the mouse: open the page through the
# administration links, give the first key of "Heißgetränke" another article in
# the key dialog, and add a main key from the main keys' pop-up menu.
# Screen positions are those of the layout on a 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde

e2e_anmelden

# Administration heading of the navigation panel, confirmed with the second code.
e2e_verwaltung

# Link 4: the key layout page; main key 2 shows its keys.
e2e_klick 974 440
e2e_klick 213 294
e2e_screenshot seite >/dev/null

# Double click on the first key ("Kaffee"): the key dialog.
xdotool mousemove --sync 360 250
xdotool mousemove --sync 350 250
xdotool click --repeat 2 --delay 60 1
dialog=$(e2e_warte_fenster '^Wahltaste$')
e2e_fokus "$dialog"
e2e_im_fenster "$dialog" 154 55
e2e_tippe 17
e2e_im_fenster "$dialog" 296 131   # "=>"
e2e_screenshot tastendialog >/dev/null
e2e_im_fenster_unten "$dialog" 137 31   # "Speichern"
e2e_warte_sql "SELECT SP1 || '|' || SP1PLU || '|' || SP2 FROM ArtikelTasten WHERE WG = 'Heißgetränke' ORDER BY ID LIMIT 1;" \
  "Pils 0,3l|17|Cappuccino"
e2e_im_fenster_unten "$dialog" 51 31    # "Beenden"
e2e_warte_fenster_weg '^Wahltaste$'
e2e_ok "Wahltaste gespeichert"

# Main key 2 is selected: a right click opens its menu; the last entry adds a main key.
xdotool mousemove --sync 213 294 click 3
e2e_warte_menue >/dev/null
e2e_screenshot menue >/dev/null
e2e_taste Up Return
e2e_warte_sql "SELECT WG || '|' || Tastenreihe FROM WarengruppeTasten ORDER BY ID DESC LIMIT 1;" "Hapttaste 5|5"
e2e_warte_sql "SELECT count(*) FROM ArtikelTasten WHERE WG = 'Hapttaste 5';" 6
e2e_ok "neue Haupttaste"

e2e_fertig

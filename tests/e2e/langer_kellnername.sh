#!/usr/bin/env bash
# A staff name of 10,000 characters ("Müller-Müller-…", as typed into the card's field): the till
# lays it out in its bottom bar and in the staff list and goes on answering: the staff page opens
# and its pop-up menu shows, a booking is stored.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_einrichten --demo

name=$(python3 -c 'print(("Müller-" * 1430)[:10000])')
e2e_sql "UPDATE Kellner SET Mitarbeiter = '$name' WHERE ID = 1;" >/dev/null
e2e_pelde
e2e_anmelden
e2e_screenshot angemeldet >/dev/null

# The staff page of the administration: its list with the name, and its pop-up menu.
e2e_verwaltung
e2e_klick 974 220
xdotool mousemove --sync 60 30 click 3
e2e_warte_menue >/dev/null
e2e_screenshot personal >/dev/null
e2e_taste Escape
e2e_ok "Personalliste mit dem langen Namen"

# "Stationen" back to the room plan, and a booking on table 12.
e2e_klick 972 15
e2e_tisch_oeffnen 12
e2e_ziffern "2*17"
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) || '|' || length(Kellner) FROM OffeneTische;" "1|10000"
e2e_screenshot gebucht >/dev/null
e2e_ok "gebucht mit dem langen Namen"
e2e_fertig

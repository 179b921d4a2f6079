#!/usr/bin/env bash
# Sign-in on a fresh installation: a wrong code keeps the dialog, the first code
# leads to the room plan, "Abmelden" brings the dialog back, and closing the
# dialog ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten
e2e_pelde

anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_screenshot anmeldedialog >/dev/null

# A wrong code: the message, and the dialog stays with an empty field.
e2e_ziffern 9999
e2e_taste KP_Enter
meldung=$(e2e_warte_fenster '^Pelde$')
e2e_screenshot falscher-code >/dev/null
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$meldung"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_pruefe "der Anmeldedialog bleibt nach einem falschen Code" test -n "$(e2e_fenster '^frmPin$')"
e2e_ok "falscher Code abgewiesen"

# The first code on the keypad: the dialog goes, the room plan is shown.
e2e_fokus "$anmeldung"
e2e_ziffern "$E2E_PIN1"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^frmPin$'
e2e_warte_abfrage frmRaum
raumplan=$(e2e_screenshot raumplan)
e2e_pruefe "Bildschirmfoto des Raumplans fehlt" test -s "$raumplan"
e2e_ok "angemeldet, Raumplan: $raumplan"

# "Abmelden" on the room plan (its top bar, right part) brings the dialog back.
e2e_klick 815 20
anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_ok "Abmelden zeigt den Anmeldedialog"

# Closing the dialog ends the program cleanly.
e2e_fenster_schliessen "$anmeldung"
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach dem Schließen des Anmeldedialogs"
e2e_ok "Schließen des Anmeldedialogs beendet pelde mit 0"
echo "$E2E_NAME: bestanden"

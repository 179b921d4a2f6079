#!/usr/bin/env bash
# A wrong code corrected at once at the sign-in: "1112 Enter", and "1111 Enter" typed on as the
# notice comes up. The notice that the code is wrong stays: the keys typed ahead are refused and
# counted in it, no digit is named (they are a code), and nobody is signed in unseen. Once it could
# be read it takes a key, and then the code typed again signs in. The till's clock stands from the
# notice's coming up, so the keys fall into its first half second however slow the machine.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde
e2e_anmeldung_bereit
e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0
e2e_taste KP_1 KP_1 KP_1 KP_2 KP_Enter
e2e_hinweis_kommt
e2e_taste KP_1 KP_1 KP_1 KP_1 KP_Enter
e2e_warte_log "Vor dem Lesen abgewiesen: Enter"
e2e_screenshot vertippt >/dev/null
e2e_pruefe "der Hinweis steht nach dem zweiten Enter noch" test -n "$(e2e_fenster '^Pelde$')"
e2e_pruefe "niemand angemeldet" test -n "$(e2e_fenster '^frmPin$')"
nbsp=$(printf '\xc2\xa0') # the count stays with its word
e2e_warte "Hinweis nennt die abgewiesenen Tasten" e2e_protokoll_hat \
  "Ihr Kellnerschlüssel(Pin1) ist Falsch - Bitte geben Sie ihn erneut ein" \
  "Getippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: 4${nbsp}Ziffern, Enter. Bitte nach „OK“ noch einmal eingeben."
e2e_enthaelt_nicht "$(cat "$E2E_TMP/pelde.log")" "1111" "Protokoll"
e2e_ok "der vorausgetippte Code schließt den Hinweis nicht, wird gezählt und nicht genannt"

# The clock goes on; once the notice takes keys, Enter confirms it and the code signs in.
e2e_uhr_weiter
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$E2E_MELDUNG"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^Pelde$'
e2e_anmelden
e2e_ok "nach dem Hinweis meldet der noch einmal getippte Code an"

# The same for the second code MENU asks for.
e2e_klick 40 748
pin2=$(e2e_warte_fenster '^Pin 2$')
e2e_fokus "$pin2"
e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0
e2e_tippe 2223
e2e_taste Return
e2e_hinweis_kommt
e2e_tippe 2222
e2e_taste Return
e2e_warte_log "Vor dem Lesen abgewiesen: Enter" 2
e2e_pruefe "der Hinweis steht nach dem zweiten Enter noch" test -n "$(e2e_fenster '^Pelde$')"
e2e_warte "Hinweis nennt die abgewiesenen Tasten" e2e_protokoll_hat "Ihr Pin-Code ist falsch." \
  "Getippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: 4${nbsp}Ziffern, Enter."
e2e_enthaelt_nicht "$(cat "$E2E_TMP/pelde.log")" "2222" "Protokoll"
e2e_uhr_weiter
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen" 2
e2e_fokus "$E2E_MELDUNG"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_pin2_bestaetigen
e2e_warte_menue >/dev/null
e2e_ok "der zweite Code ebenso"
e2e_fertig

#!/usr/bin/env bash
# A wrong table number corrected at once: "13 Enter 6 Enter" typed in one go. The
# notice that table 13 does not exist stays: the keys typed ahead are refused,
# counted and named in it, none of them opens a table. Once it could be read it
# takes a key, and then the 6 typed again opens table 6. The till's clock stands
# from the notice's coming up, so the keys fall into its first half second however
# slow the machine.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_warte_fenster '^Pelde-Central$' >/dev/null
e2e_fokus "$E2E_FENSTER"
e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0
e2e_taste KP_1 KP_3 KP_Enter KP_6 KP_Enter
meldung=$(e2e_warte_fenster '^Pelde$')
e2e_warte_uhr_steht
e2e_warte_log "Vor dem Lesen abgewiesen: Enter"
e2e_screenshot vertippt >/dev/null
e2e_pruefe "der Hinweis steht nach dem zweiten Enter noch" test -n "$(e2e_fenster '^Pelde$')"
e2e_gleich 1 "$(e2e_log_zeilen "Vor dem Lesen abgewiesen: Ziffer")" "abgewiesene Ziffern"
e2e_gleich 1 "$(e2e_log_zeilen "Vor dem Lesen abgewiesen: Enter")" "abgewiesene Enter"
nbsp=$(printf '\xc2\xa0') # the count stays with its word
e2e_warte "Hinweis nennt die abgewiesenen Tasten" e2e_protokoll_hat "Tisch 13 gibt es in der Station „Gastraum“ nicht." \
  "Getippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: 1${nbsp}Ziffer, Enter. Bitte nach „OK“ noch einmal eingeben."
e2e_gleich 0 "$(e2e_log_zeilen "geöffnet (")" "geöffnete Tische"
e2e_ok "der vorausgetippte Tisch schließt den Hinweis nicht und öffnet nichts, ungesehen"

# The clock goes on; once the notice takes keys, Enter confirms it and 6 opens table 6.
e2e_uhr_weiter
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$meldung"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^Pelde$'
e2e_tisch_oeffnen 6
e2e_warte_log "Tisch 6 geöffnet ("
e2e_ok "nach dem Hinweis öffnet die noch einmal getippte 6 Tisch 6"
e2e_fertig

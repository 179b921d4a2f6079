#!/usr/bin/env bash
# An unknown article number corrected at once on the order screen: "999 Enter 12 Enter"
# typed in one go. The notice "Gericht nicht gefunden" stays: the keys typed ahead are
# refused, counted and named in it, none of them books. Once it could be read it takes a
# key, and then 12 typed again books article 12. The till's clock stands from the
# notice's coming up, so the keys fall into its first half second however slow the machine.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_tisch_oeffnen 12
e2e_warte_fenster '^Pelde-Central$' >/dev/null
e2e_fokus "$E2E_FENSTER"
e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0
e2e_taste KP_9 KP_9 KP_9 KP_Enter KP_1 KP_2 KP_Enter
meldung=$(e2e_warte_fenster '^Pelde$')
e2e_warte_uhr_steht
e2e_warte_log "Vor dem Lesen abgewiesen: Enter"
e2e_screenshot vertippt >/dev/null
e2e_pruefe "der Hinweis steht nach dem zweiten Enter noch" test -n "$(e2e_fenster '^Pelde$')"
if e2e_abfrage_laeuft frmTastenMenu2; then e2e_fehler "die Tastaturabfrage des Bestellbildschirms läuft unter dem Hinweis"; fi
e2e_gleich 2 "$(e2e_log_zeilen "Vor dem Lesen abgewiesen: Ziffer")" "abgewiesene Ziffern"
e2e_gleich 1 "$(e2e_log_zeilen "Vor dem Lesen abgewiesen: Enter")" "abgewiesene Enter"
nbsp=$(printf '\xc2\xa0') # the count stays with its word
e2e_warte "Hinweis nennt die abgewiesenen Tasten" e2e_protokoll_hat "Gericht nicht gefunden" \
  "Getippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: 2${nbsp}Ziffern, Enter. Bitte nach „OK“ noch einmal eingeben."
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM OffeneTische;")" "gebuchte Zeilen"
e2e_ok "das vorausgetippte Gericht schließt den Hinweis nicht und bucht nichts, ungesehen"

# The clock goes on; once the notice takes keys, Enter confirms it and 12 books article 12.
e2e_uhr_weiter
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$meldung"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^Pelde$'
e2e_warte_abfrage frmTastenMenu2
e2e_warte_fenster '^Pelde-Central$' >/dev/null
e2e_fokus "$E2E_FENSTER"
e2e_ziffern 12
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 1
e2e_gleich "12|1|Neu" "$(e2e_sql "SELECT PLU, Menge, TischDetails FROM OffeneTische;")" "gebuchte Zeile"
e2e_ok "nach dem Hinweis bucht die noch einmal getippte 12 Artikel 12"
e2e_fertig

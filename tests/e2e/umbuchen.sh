#!/usr/bin/env bash
# Transfer with the keyboard and the number pad: two drinks sent on table 12,
# "&Umbuchen", target table 5 on the keypad, the first line chosen with the arrow
# keys and moved with ">": one line on each table. A wrong target table typed ahead of its
# notice does not close it unread.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde

e2e_anmelden

# A beer and a coffee on table 12, sent with "&Tisch schließen".
e2e_tisch_oeffnen 12
e2e_ziffern 17
e2e_taste KP_Enter
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 2
e2e_taste t
e2e_warte_sql "SELECT group_concat(TischDetails) FROM OffeneTische;" "Alt,Alt"

# A table that does not exist, and the right one typed on as its notice comes up: the notice
# stays, refuses the keys of its first half second and names them; nothing moves. The till's
# clock stands from the notice's coming up, however slow the machine.
e2e_tisch_oeffnen 12
e2e_taste u
pad=$(e2e_warte_fenster '^Umbuchen$')
e2e_fokus "$pad"
e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0
e2e_ziffern 99
e2e_taste KP_Enter
e2e_hinweis_kommt
e2e_ziffern 5
e2e_taste KP_Enter
e2e_warte_log "Vor dem Lesen abgewiesen: Enter"
e2e_pruefe "der Hinweis steht nach dem Enter noch" test -n "$(e2e_fenster '^Pelde$')"
nbsp=$(printf '\xc2\xa0') # the count stays with its word
e2e_warte "Hinweis nennt die abgewiesenen Tasten" e2e_protokoll_hat "Dieser Tisch existiert nicht." \
  "Getippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: 1${nbsp}Ziffer, Enter. Bitte nach „OK“ noch einmal eingeben."
e2e_uhr_weiter
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$E2E_MELDUNG"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^Pelde$'
e2e_warte_fenster_weg '^Umbuchen$'
e2e_gleich "12|12" "$(e2e_sql "SELECT group_concat(Tisch, '|') FROM OffeneTische;")" "Tische der Zeilen"
e2e_ok "ein falscher Zieltisch: der Hinweis wird gelesen, nichts umgebucht"

# Back on the table: "&Umbuchen" asks for the target table on the number pad.
e2e_warte_abfrage frmTastenMenu2
e2e_taste u
pad=$(e2e_warte_fenster '^Umbuchen$')
e2e_fokus "$pad"
e2e_ziffern 5
e2e_taste KP_Enter
e2e_warte "Umbuchen-Fenster" sh -c "xdotool search --onlyvisible --name '^Umbuchen\$' | grep -vx '$pad'"
umbuchen=$(xdotool search --onlyvisible --name '^Umbuchen$' | grep -vx "$pad" | tail -n 1)
e2e_fokus "$umbuchen"
e2e_screenshot umbuchen >/dev/null

# Left puts the focus into the table's grid, Up chooses its first line (the beer),
# Tab three times reaches ">", Space presses it.
e2e_taste Right Left Up
e2e_taste Tab Tab Tab space
e2e_warte_sql "SELECT Station || ':' || Tisch || ':' || PLU FROM OffeneTische ORDER BY Tisch;" $'Gastraum:12:30\nGastraum:5:17'
e2e_screenshot umgebucht >/dev/null
e2e_ok "eine Zeile auf Tisch 5"

# "Schließen" is the last key of the tab order.
e2e_taste Tab Tab Tab Tab Tab Tab space
e2e_warte_fenster_weg '^Umbuchen$'
e2e_gleich "1|1" "$(e2e_sql "SELECT sum(Tisch = '12'), sum(Tisch = '5') FROM OffeneTische;")" "Zeilen je Tisch"
e2e_fertig

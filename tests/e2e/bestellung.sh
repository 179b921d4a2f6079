#!/usr/bin/env bash
# Order entry with the keyboard: sign in, open a table by its number on the
# room plan, book "2 * 17 Enter" on the keypad, and find the line in the database.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde

# Sign-in with the first code.
anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_tippe "$E2E_PIN1"
e2e_taste Return
e2e_warte_fenster_weg '^frmPin$'
e2e_screenshot angemeldet >/dev/null

# A number without a table on the station: the notice, and nothing opens. Digits typed
# under it, once it takes keys, are the notice's, so the next number opens its table as typed.
e2e_warte_abfrage frmRaum
e2e_warte_fenster '^Pelde-Central$' >/dev/null
e2e_fokus "$E2E_FENSTER"
e2e_ziffern 13
e2e_taste KP_Enter
e2e_warte_log "Tisch 13 gibt es in der Station „Gastraum“ nicht."
meldung=$(e2e_warte_fenster '^Pelde$')
if e2e_abfrage_laeuft frmRaum; then e2e_fehler "die Tastaturabfrage des Raumplans läuft unter dem Hinweis"; fi
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen"
e2e_fokus "$meldung"
e2e_ziffern 1
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_ok "unbekannter Tisch gemeldet"

# Table 12 on the room plan, then two of article 17 on the order screen.
e2e_tisch_oeffnen 12
e2e_screenshot tisch >/dev/null
e2e_ziffern "2*17"
e2e_taste KP_Enter

e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 1
zeile=$(e2e_sql "SELECT TischDetails, Station, Tisch, PLU, PLU_ID, Menge, Menge_Text, Kellner, EPREIS, GPREIS, RegID = ID FROM OffeneTische;")
e2e_gleich "Neu|Gastraum|12|17|17|2|2x|$E2E_MITARBEITER|2,90|5,80|1" "$zeile" "gebuchte Zeile"
e2e_screenshot gebucht >/dev/null
e2e_ok "2 x 17 gebucht"

# An unknown article writes nothing; the message says so, and takes a key once it could be read.
e2e_ziffern 4711
e2e_taste KP_Enter
meldung=$(e2e_warte_fenster '^Pelde$')
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM OffeneTische;")" "Zeilen nach unbekannter PLU"
e2e_warte_log "Hinweis gelesen: Eingaben werden angenommen" 2
e2e_fokus "$meldung"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_ok "unbekannte PLU"

e2e_fertig

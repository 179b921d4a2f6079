#!/usr/bin/env bash
# What the print service never took is not sent. With the service stopped at
# the send, and then with a Belegdrucker in Pelde.ini that names no queue, the
# tickets' lines stay new and the red notice names table, ticket and items; once
# the service is back (the setting corrected while the till runs) the next send
# prints each of them once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# e2e_buchen_und_senden TABLE: a drink (17) and a dish (111) on TABLE, sent with "t".
e2e_buchen_und_senden() {
  e2e_tisch_oeffnen "$1"
  e2e_ziffern 17
  e2e_taste KP_Enter
  e2e_ziffern 111
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1' AND TischDetails = 'Neu';" 2
  e2e_taste t
}

# e2e_offen_gemeldet TABLE: both tickets of TABLE were told as not printed with
# their items, the lines stay new, no record is left.
e2e_offen_gemeldet() {
  e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat \
    "\"Thekenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" "bleibt offen und wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x Pils"
  e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat \
    "\"Küchenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" "bleibt offen und wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x"
  e2e_warte_abfrage frmRaum
  e2e_gleich "Neu Neu" "$(e2e_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$1';")" \
    "Zeilen nach dem Senden"
  e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM Druckauftraege;")" "Aufzeichnungen"
  e2e_warte_fenster '^Druckfehler$' >/dev/null
}

# e2e_gedruckt TABLE N: the next send of TABLE prints both tickets as documents N-1 and N.
e2e_gedruckt() {
  e2e_tisch_oeffnen "$1"
  e2e_taste t
  e2e_warte_dokumente "$2"
  e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$1';" "Alt Alt"
  e2e_enthaelt "$(e2e_text $(($2 - 1)))" "Pils" "Thekenbon"
  e2e_enthaelt "$(e2e_text "$2")" "Küchenbon" "Küchenbon"
  e2e_warte_abfrage frmRaum
  e2e_gleich "$2" "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
}

e2e_cups_anhalten
e2e_buchen_und_senden 4
e2e_offen_gemeldet 4
e2e_ok "Druckdienst aus: nichts gesendet, Tisch, Bon und Positionen gemeldet"
e2e_cups_fortsetzen
e2e_gedruckt 4 2
e2e_ok "Druckdienst wieder da: beide Bons einmal gedruckt"

richtig=$(e2e_ini_wert Belegdrucker)
sed -i "s/^Belegdrucker=.*/Belegdrucker=Falsch/" "$E2E_ORDNER/Pelde.ini"
e2e_buchen_und_senden 5
e2e_offen_gemeldet 5
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Dokumente mit falschem Belegdrucker"
e2e_ok "falscher Belegdrucker: nichts gesendet, nichts anderswo gedruckt"
sed -i "s/^Belegdrucker=.*/Belegdrucker=$richtig/" "$E2E_ORDNER/Pelde.ini"
e2e_gedruckt 5 4
e2e_ok "berichtigter Belegdrucker gilt ohne Neustart: beide Bons einmal gedruckt"
e2e_fertig

#!/usr/bin/env bash
# The till dies (kill -9) while the kitchen ticket's document goes to the print
# service: the job is made, its document never arrives. The next start tells
# the ticket as not printed, leaves the dish open and removes the empty job; the
# next send prints the dish once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# The till is killed the moment the first piece of a document goes.
e2e_toeten_bei cupsWriteRequestData

e2e_tisch_oeffnen 7
e2e_ziffern 111
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7';" 1
e2e_taste t
e2e_warte_getoetet
e2e_gleich "Neu" "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7';")" "Zeile nach dem Abbruch"
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM Druckauftraege WHERE Dokument = 'Küchenbon';")" "Aufzeichnung des Küchenbons"
e2e_gleich 1 "$(e2e_auftraege)" "Auftrag ohne Dokument in der Warteschlange"
e2e_ok "Kasse beendet, während das Dokument des Küchenbons unterwegs war"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat '"Küchenbon" von Tisch 7 (Gastraum) wurde nicht gedruckt' \
  "sein Dokument kam nie beim Druckdienst an"
e2e_pruefe "die Meldung sagt, dass der Bon gedruckt wird, sobald Tisch 7 wieder gesendet wird" \
  e2e_protokoll_hat '"Küchenbon" von Tisch 7' "wird gedruckt, sobald Tisch 7 (Gastraum) wieder gesendet wird"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_auftraege 0
e2e_gleich "Neu" "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7';")" "Zeile nach dem Neustart"
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_ok "nach dem Neustart gemeldet, das Gericht bleibt offen"

e2e_anmelden
e2e_tisch_oeffnen 7
e2e_taste t
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '7';" "Alt"
e2e_warte_dokumente 1
e2e_enthaelt "$(e2e_text 1)" "Küchenbon" "Bon nach dem Neustart"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das Gericht wird beim nächsten Senden einmal gedruckt"
e2e_fertig

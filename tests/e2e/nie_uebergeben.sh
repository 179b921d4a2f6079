#!/usr/bin/env bash
# A kitchen cancellation note and a kitchen ticket the print service never got are
# told, each naming its dish, and the next send prints each once. Once the till
# dies (kill -9) the moment it hands the send's first document over; once the
# print service is stopped during the send's first hand-over, which the till
# gives up, and is then killed and started again.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# storno_offen TABLE: a Rumpsteak (114) of TABLE whose cancellation waits for its note.
storno_offen() {
  e2e_sql "INSERT INTO StornosTemporaer (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, Menge,
    Menge_Text, Gericht, EPREIS, GPREIS) VALUES
    (1, '$E2E_MITARBEITER', 'Gastraum', '$1', 'Alt', 'Küchendrucker', 'Hauptgerichte', '114', -1, '-1x', 'Rumpsteak',
     '22,90', '22,90');"
}

# kaesespaetzle TABLE: a pending cancellation and new Käsespätzle (113) on TABLE.
kaesespaetzle() {
  storno_offen "$1"
  e2e_tisch_oeffnen "$1"
  e2e_ziffern 113
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1';" 1
}

# gemeldet TABLE: both documents of TABLE are told as not printed, naming the dish.
gemeldet() {
  e2e_warte "Meldung zum Stornozettel" e2e_protokoll_hat "\"Storno-Küche\" von Tisch $1 (Gastraum) wurde nicht gedruckt" \
    "wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: -1x Rumpsteak"
  e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" \
    "wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x Käsespätzle"
}

# beide_gedruckt TABLE: note and ticket of TABLE are printed.
beide_gedruckt() {
  [ "$(e2e_dokumente_mit "Storno-Küche" "Tisch: $1" "Rumpsteak")" -ge 1 ] &&
    [ "$(e2e_dokumente_mit "Küchenbon" "Tisch: $1" "Käsespätzle")" -ge 1 ]
}

# einmal_gedruckt TABLE: the next send of TABLE prints note and ticket, each once.
einmal_gedruckt() {
  e2e_tisch_oeffnen "$1"
  e2e_taste t
  e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '$1';" Alt
  e2e_warte_sql "SELECT count(*) FROM Stornos WHERE Tisch = '$1';" 1
  e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM StornosTemporaer WHERE Tisch = '$1';")" "offene Stornos"
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_warte_auftraege 0
  e2e_warte "Stornozettel und Küchenbon von Tisch $1" beide_gedruckt "$1"
  e2e_gleich 1 "$(e2e_dokumente_mit "Storno-Küche" "Tisch: $1" "Rumpsteak")" "Stornozettel von Tisch $1"
  e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: $1" "Käsespätzle")" "Küchenbons von Tisch $1"
}

# The till dies at the first hand-over: nothing reached the print service.
kaesespaetzle 4
e2e_toeten_bei cupsEncodeOptions2
e2e_taste t
e2e_warte_getoetet
e2e_gleich 0 "$(e2e_auftraege)" "Aufträge beim Druckdienst"
e2e_gleich "0 0" "$(e2e_sql "SELECT group_concat(Stufe, ' ') FROM Druckauftraege WHERE Dokument IN ('Storno-Küche', 'Küchenbon');")" \
  "Aufzeichnungen, nie übergeben"
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
gemeldet 4
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_screenshot nie_uebergeben >/dev/null
e2e_gleich Neu "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '4';")" "Käsespätzle nach dem Neustart"
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM StornosTemporaer WHERE Tisch = '4';")" "offenes Storno nach dem Neustart"
e2e_ok "nach dem Neustart gemeldet: Stornozettel und Küchenbon, die der Druckdienst nie bekam"
e2e_druckfehler_ok
e2e_anmelden
einmal_gedruckt 4
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das nächste Senden druckt Stornozettel und Küchenbon je einmal"

# The print service stops (SIGSTOP) the moment the till asks it to make the first
# job: the till gives the hand-over up, the job may exist, and it keeps the
# screen's bound; the kitchen ticket is not begun and told at once.
kaesespaetzle 6
e2e_druckdienst_anhalten_bei cupsEncodeOptions2
e2e_taste t
e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch 6 (Gastraum) wurde nicht gedruckt" \
  "wird gedruckt, sobald Tisch 6 (Gastraum) wieder gesendet wird: 1x Käsespätzle"
e2e_warte_ende "$E2E_GDB_PID"
e2e_pruefe "die Übergabe des Stornozettels wurde aufgegeben" e2e_protokoll_hat "Druckdienst" "Ob er den Auftrag"
e2e_warte_abfrage frmRaum
# Killed while stopped, started again (its spool's numbers start again: the
# documents are told apart by their text): it never had the note.
e2e_cups_anhalten
e2e_cups_fortsetzen
gemeldet 6
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 0 "$(e2e_dokumente_mit "Tisch: 6")" "Dokumente von Tisch 6 vor dem nächsten Senden"
e2e_gleich "Neu 1" "$(e2e_sql "SELECT (SELECT TischDetails FROM OffeneTische WHERE Tisch = '6') || ' ' ||
  (SELECT count(*) FROM StornosTemporaer WHERE Tisch = '6');")" "Käsespätzle und Storno von Tisch 6"
e2e_ok "Druckdienst beim Senden angehalten und neu gestartet: beide gemeldet, beide offen"
einmal_gedruckt 6
e2e_ok "das nächste Senden druckt Stornozettel und Küchenbon je einmal"
e2e_fertig

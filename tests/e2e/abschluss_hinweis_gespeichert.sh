#!/usr/bin/env bash
# What a settlement must tell is stored with the bill, so that a till killed at
# a commit's sync (the written pages in the file, not yet on the disk) tells it
# at its next start, once:
# - lines whose tickets the print service refused, settled with a printed
#   receipt: the bill stands, and the next start names them with its number;
# - a receipt the queue refused for a bill that is stored: the next start says
#   that it did not print and that the invoice overview prints it again;
# - killed at the commit of the receipt's own record, before any hand-over: no
#   bill, no receipt, and the next start says that it did not print, never that
#   nobody can say;
# - killed right after the settlement's notice was shown, before it was
#   forgotten: the next start tells it again, with the time it was first shown.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# toeten_beim_sync_in FUNCTION: kills the till (SIGKILL) at the first sync of the database
# (fdatasync) once it has entered FUNCTION. Returns once the breakpoints are set.
toeten_beim_sync_in() {
  cat >"$E2E_TMP/sync.gdb" <<GDB
set breakpoint pending on
set \$drin = 0
break $1
commands 1
  silent
  set \$drin = 1
  continue
end
break fdatasync if \$drin == 1
continue
kill
GDB
  e2e_gdb_starten -x "$E2E_TMP/sync.gdb"
}

# toeten_nach_anzeige: kills the till (SIGKILL) once it has shown a stored notice, before it forgets
# it (the first step without a sync of its own after it entered Druckauftrag::hinweiseZeigen).
toeten_nach_anzeige() {
  cat >"$E2E_TMP/anzeige.gdb" <<GDB
set breakpoint pending on
set \$drin = 0
break Druckauftrag::hinweiseZeigen
commands 1
  silent
  set \$drin = 1
  continue
end
break OhneSync::OhneSync if \$drin == 1
continue
kill
GDB
  e2e_gdb_starten -x "$E2E_TMP/anzeige.gdb"
}

rechnungszeilen() {
  e2e_sql "SELECT group_concat(PLU, ' ') FROM (SELECT PLU FROM RechnungDetails WHERE RegNr = $1 ORDER BY ID);"
}

# neu_starten: the till started again, its start-up settlement done once the sign-in is answered.
neu_starten() {
  e2e_pelde
  e2e_warte_fenster '^frmPin$' >/dev/null
}

# The receipt prints, the bill's commit is killed at its sync.
e2e_kasse_abgewiesen 9
cupsaccept "$E2E_DRUCKER"
toeten_beim_sync_in Abschluss::RechnungDetails
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_getoetet
e2e_gleich "17 113" "$(rechnungszeilen 1)" "Zeilen der Rechnung nach dem Tod der Kasse"
e2e_warte_dokumente 1
e2e_enthaelt "$(e2e_text 1)" "Käsespätzle" "Beleg"
e2e_ok "beim Sync der Rechnung getötet: Rechnung gespeichert, Beleg gedruckt"

neu_starten
e2e_warte "Meldung zur Rechnung" e2e_protokoll_hat "Tisch 9 (Gastraum): 1x Pils 0,3l, 1x Käsespätzle standen auf keinem Bon" \
  "Sie stehen auf der Rechnung Nr. 1 und sind damit abgerechnet: sie werden nicht mehr gedruckt."
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Hinweise;" 0
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 0 "$(e2e_log_zeilen "wurde nicht gedruckt")" "Meldungen zum gedruckten Beleg"
e2e_druckfehler_ok
e2e_ok "nach dem Neustart gemeldet: die abgerechneten Positionen, die nie auf einem Bon standen"

# Told once: the start after that says nothing more of it.
e2e_pelde_signal -TERM
neu_starten
e2e_anmelden
e2e_gleich 0 "$(e2e_log_zeilen "auf keinem Bon")" "Meldungen beim zweiten Neustart"
e2e_ok "einmal gemeldet"

# The queue refuses the receipt as well: the bill is stored all the same, and the till is killed
# at the sync of its commit.
e2e_kasse_abgewiesen 5
toeten_beim_sync_in Abschluss::RechnungDetails
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_getoetet
e2e_gleich "17 113" "$(rechnungszeilen 2)" "Zeilen der Rechnung ohne Beleg"
cupsaccept "$E2E_DRUCKER"
neu_starten
e2e_warte "Meldung zum Beleg" e2e_protokoll_hat "\"Beleg\" von Tisch 5 (Gastraum) wurde nicht gedruckt" \
  "Die Rechnung Nr. 2 ist abgeschlossen. Drucken Sie den Beleg in der Rechnungsübersicht noch einmal."
e2e_warte "Meldung zur Rechnung" e2e_protokoll_hat "Tisch 5 (Gastraum): 1x Pils 0,3l, 1x Käsespätzle standen auf keinem Bon" \
  "Rechnung Nr. 2"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 0 "$(e2e_log_zeilen "kann nicht mehr sagen")" "Zweifel am nie übergebenen Beleg"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Dokumente"
e2e_druckfehler_ok
e2e_ok "Beleg abgelehnt, Rechnung beim Sync getötet: beides nach dem Neustart gemeldet"

# Killed at the commit of the receipt's record, before any hand-over.
e2e_anmelden
e2e_tisch_oeffnen 3
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '3';" 1
e2e_taste t
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '3';" "Alt"
e2e_warte_dokumente 2
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_kasse_oeffnen 3 30
toeten_beim_sync_in Druckauftrag::vormerken
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_getoetet
e2e_gleich "Beleg" "$(e2e_sql "SELECT Dokument FROM Druckauftraege;")" "Aufzeichnung des Belegs"
neu_starten
e2e_warte "Meldung zum Beleg" e2e_protokoll_hat "\"Beleg\" von Tisch 3 (Gastraum) wurde nicht gedruckt" \
  "Die Rechnung ist nicht abgeschlossen"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 0 "$(e2e_log_zeilen "kann nicht mehr sagen")" "Zweifel am nie übergebenen Beleg"
e2e_gleich "3:30:Alt" "$(e2e_sql "SELECT group_concat(Tisch || ':' || PLU || ':' || TischDetails, ' ') FROM OffeneTische;")" \
  "Zeilen nach dem Neustart"
e2e_gleich 2 "$(e2e_sql "SELECT count(*) FROM Rechnungsuebersicht;")" "Rechnungen"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Dokumente"
e2e_ok "beim Sync der Aufzeichnung des Belegs getötet: als nicht gedruckt gemeldet, kein Zweifel"
e2e_druckfehler_ok
e2e_anmelden
e2e_kasse_oeffnen 3 30
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT count(*) FROM Rechnungsuebersicht;" 3
e2e_warte_dokumente 3
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 3 "$(e2e_anzahl_dokumente)" "Dokumente"
e2e_ok "der nächste Abschluss druckt einen Beleg und speichert eine Rechnung"

# Killed right after the notice of lines on no ticket was shown: told again at the next start,
# saying when it was first shown.
e2e_kasse_abgewiesen 6
cupsaccept "$E2E_DRUCKER"
toeten_nach_anzeige
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_getoetet
gezeigt=$(e2e_sql "SELECT Gezeigt FROM Hinweise;")
e2e_pruefe "die erste Anzeige ist gespeichert ('$gezeigt')" test -n "$gezeigt"
neu_starten
e2e_warte "Meldung zur Rechnung, noch einmal" e2e_protokoll_hat \
  "Tisch 6 (Gastraum): 1x Pils 0,3l, 1x Käsespätzle standen auf keinem Bon" "Dieser Hinweis wurde vielleicht schon"
e2e_pruefe "die Wiederholung nennt die Zeit der ersten Anzeige (${gezeigt:11:5})" \
  e2e_protokoll_hat "standen auf keinem Bon" "${gezeigt:11:5} Uhr angezeigt."
e2e_warte_sql "SELECT count(*) FROM Hinweise;" 0
e2e_warte_fenster '^Druckfehler$' >/dev/null
e2e_druckfehler_ok
e2e_ok "nach der Anzeige getötet: noch einmal gesagt, mit der Zeit der ersten Anzeige"
e2e_fertig

#!/usr/bin/env bash
# The job is stored the moment the print service made it. The till dies (kill -9)
# right after the counter ticket's document went, before the send stored
# anything; the ticket prints, and the service's history is purged. The next
# start cannot find the job by the till's identity any more, only by its stored
# number: it tells that nobody can say whether the ticket printed, counts the
# beer as sent, and the next send prints nothing twice. The scheduler is restarted too,
# so that its job events cannot tell either.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

e2e_tisch_oeffnen 6
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '6' AND TischDetails = 'Neu';" 1

# gdb kills the till when the document's last piece has been answered.
e2e_gdb_bei cupsFinishDocument 0 -ex "finish" -ex "kill"

e2e_taste t
e2e_warte_getoetet
e2e_gleich "Neu" "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '6';")" "Zeile nach dem Abbruch"
e2e_gleich 1 "$(e2e_sql "SELECT count(*) FROM Druckauftraege WHERE Dokument = 'Thekenbon';")" "Aufzeichnung des Thekenbons"
e2e_warte_dokumente 1
e2e_warte_auftraege 0
cancel -a -x "$E2E_DRUCKER"
e2e_warte "Verlauf des Druckdienstes gelöscht" e2e_keine_erledigten
# Its job events go with a restart: only the stored job number is left to ask by.
e2e_cups_anhalten
e2e_cups_fortsetzen
# Purged with its document: whatever is printed from here on is new.
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "Dokumente nach dem Löschen des Verlaufs"
e2e_ok "Kasse beendet nach dem Dokument, Bon gedruckt, Verlauf gelöscht"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat \
  "Der Druckdienst kann nicht mehr sagen, ob \"Thekenbon\" von Tisch 6 (Gastraum) gedruckt wurde" "Pils 0,3l"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich "Alt" "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '6';")" "Zeile nach dem Neustart"
e2e_gleich 0 "$(e2e_log_zeilen "von Tisch 6 (Gastraum) wurde nicht gedruckt")" "Meldungen \"nicht gedruckt\""
e2e_ok "nach dem Neustart: der Zweifel gemeldet, das Bier gilt als gesendet"

e2e_anmelden
e2e_tisch_oeffnen 6
e2e_taste t
e2e_warte_abfrage frmRaum
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "Dokumente des nächsten Sendens"
e2e_gleich 0 "$(e2e_auftraege)" "Aufträge in der Warteschlange"
e2e_ok "das nächste Senden druckt nichts zweimal"
e2e_fertig

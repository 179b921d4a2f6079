#!/usr/bin/env bash
# "Tisch schließen" while the receipt printer's queue is stopped: the till waits
# for the counter ticket with a notice naming the printer, a touch on an article
# key is refused meanwhile and books nothing, and once the queue runs again every
# line marked sent is on a printed ticket.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# A beer on table 12, then the queue stops and "T" leaves the table. Four seconds into the send,
# after the notice and well before the send's bound, the till's clock stands until the test has
# looked: the wait cannot end under it.
e2e_tisch_oeffnen 12
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 1
e2e_uhr_anhalten_bei Drucker::Sendefrist::Sendefrist 4000
cupsdisable "$E2E_DRUCKER"
e2e_taste t

# After about two seconds the notice names the printer and its state.
e2e_warte_fenster '^Drucker$' >/dev/null
e2e_warte_uhr_steht
e2e_screenshot wartet >/dev/null
e2e_gleich "Neu" "$(e2e_sql "SELECT TischDetails FROM OffeneTische;")" "Zeile während des Wartens"

# A touch on the article key "Cola" (10) during the wait is refused and books nothing.
e2e_klick 233 414
e2e_warte_log "abgewiesen: Berührung"
e2e_gleich "17|Neu" "$(e2e_sql "SELECT group_concat(PLU || '|' || TischDetails, ' ') FROM OffeneTische;")" \
  "Zeilen nach der Taste während des Wartens"

# The queue runs again: the ticket prints, the notice goes, the line is sent.
cupsenable "$E2E_DRUCKER"
e2e_uhr_weiter
e2e_warte_fenster_weg '^Drucker$'
e2e_warte_dokumente 1
e2e_warte_sql "SELECT group_concat(PLU || '|' || TischDetails, ' ') FROM OffeneTische;" "17|Alt"
bon=$(e2e_text 1)
e2e_enthaelt "$bon" "Thekenbon" "Bon"
# Every sent line is on a ticket.
while IFS= read -r gericht; do
  e2e_enthaelt "$bon" "$gericht" "Thekenbon"
done < <(e2e_sql "SELECT Gericht FROM OffeneTische WHERE TischDetails = 'Alt';")
e2e_enthaelt_nicht "$bon" "Cola" "Thekenbon"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "Bon nach dem Warten gedruckt, nichts dazugebucht"

# Without a wait the same touch books the article.
e2e_tisch_oeffnen 12
e2e_klick 233 414
e2e_warte_sql "SELECT group_concat(PLU || '|' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische ORDER BY ID);" "17|Alt 10|Neu"
e2e_ok "dieselbe Taste bucht ohne Warten"

e2e_fertig

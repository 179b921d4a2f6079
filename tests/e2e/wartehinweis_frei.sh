#!/usr/bin/env bash
# A drink and a dish sent while the receipt printer's queue is stopped, then the
# same with both jobs held: once the send has given the screen back, the waiting
# notice stays in sight until the tickets print, as a line over the bottom bar.
# Meanwhile every table and key answers a touch: tables 7 and 8 and the first row
# of drink keys, which the notice covered while it stood in the middle of the
# screen, open and book.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# hinweis_unten WINDOW: whether the notice lies over the bottom bar (below y 728 at 1024x768).
hinweis_unten() {
  local X="" Y=""
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y)=')"
  [ -n "$Y" ] && [ "$Y" -ge 728 ]
}

e2e_senden_angehalten 12
e2e_warte_log "Das Senden hielt die Kasse"
e2e_warte_abfrage frmRaum
hinweis=$(e2e_warte_fenster '^Drucker$')
e2e_warte "Wartehinweis über der Leiste" hinweis_unten "$hinweis"
e2e_screenshot raumplan >/dev/null

# Table 7 opens at a touch.
e2e_klick 422 268
e2e_warte_abfrage frmTastenMenu2
e2e_screenshot bestellung >/dev/null
# "Limo" (11), first row of the drink keys, books at a touch.
e2e_klick 329 400
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM OffeneTische WHERE Tisch = '7';" "11:Neu"
e2e_pruefe "der Wartehinweis ist noch da" test -n "$(e2e_fenster '^Drucker$')"
e2e_ok "Tisch 7 und Limo antworten, während der Wartehinweis steht"

# The queue runs again: both tickets print once, the notice goes.
cupsenable "$E2E_DRUCKER"
e2e_warte_fenster_weg '^Drucker$'
e2e_warte_dokumente 2
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '12';" "Alt Alt"
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 12" "Pils")" "Thekenbons von Tisch 12"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: 12")" "Küchenbons von Tisch 12"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "beide Bons einmal gedruckt, der Hinweis ist fort"

# The same with both jobs held: the queue runs again, the jobs wait to be released. Table 7's
# Limo is sent first.
e2e_warte_abfrage frmTastenMenu2
e2e_taste t
e2e_warte_abfrage frmRaum
e2e_senden_angehalten 5
e2e_warte_log "Das Senden hielt die Kasse" 2
e2e_warte_auftraege 2
for auftrag in $(lpstat -o "$E2E_DRUCKER" | awk '{print $1}'); do
  lp -i "$auftrag" -H hold >/dev/null
done
cupsenable "$E2E_DRUCKER"
e2e_warte_abfrage frmRaum
hinweis=$(e2e_warte_fenster '^Drucker$')
e2e_warte "Wartehinweis über der Leiste" hinweis_unten "$hinweis"
e2e_klick 582 268
e2e_warte_abfrage frmTastenMenu2
e2e_klick 233 400
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM OffeneTische WHERE Tisch = '8';" "10:Neu"
e2e_screenshot gehalten >/dev/null
e2e_pruefe "der Wartehinweis ist noch da" test -n "$(e2e_fenster '^Drucker$')"
e2e_ok "Tisch 8 und Cola antworten, während die Aufträge zurückgehalten sind"
for auftrag in $(lpstat -o "$E2E_DRUCKER" | awk '{print $1}'); do
  lp -i "$auftrag" -H resume >/dev/null
done
e2e_warte_fenster_weg '^Drucker$'
e2e_warte_dokumente 5
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 5" "Pils")" "Thekenbons von Tisch 5"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: 5")" "Küchenbons von Tisch 5"
e2e_gleich 5 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "freigegeben: beide Bons einmal gedruckt, der Hinweis ist fort"
e2e_fertig

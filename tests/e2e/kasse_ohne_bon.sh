#!/usr/bin/env bash
# The checkout changes nothing the counter or the kitchen gets. With the queue
# refusing, "T&OTAL" sends nothing: the lines go onto the bill still new, and
# "Schließen" gives them back new; once the queue accepts, the next send prints
# every item once. A bill settled with such lines takes them: they are told
# once, with the bill, and never printed.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# kasse_schliessen WINDOW: clicks the checkout's "Schließen", the last of its four keys.
kasse_schliessen() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p')"
  # shellcheck disable=SC2046
  e2e_klick $(awk -v x="$X" -v y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
    u = H / 56; lw = W / 2 - 6 * u; G = 0.6 * H; rechts = W / 2 + 5 * u
    fo = u + 41 + G + 33 + u / 2; fh = H - (G + 41 + 33) - 2.5 * u; kb = (lw - 8 * u) / 4
    printf "%d %d\n", x + rechts + u + 3 * (kb + 2 * u) + kb / 2, y + fo + fh / 2 + 0.2 * fh }')
}

# zeilen TABLE: PLU and state of TABLE's lines and of those on its bill, in ID order.
zeilen() {
  e2e_sql "SELECT group_concat(Tisch || ':' || PLU || ':' || TischDetails, ' ')
           FROM (SELECT * FROM OffeneTische WHERE Tisch = '$1' OR VonTisch = '$1' ORDER BY ID);"
}

# bestellen_und_kasse TABLE: a beer (17, counter) and a dish (113, kitchen) on TABLE, the
# queue refusing, then "T&OTAL": both tickets are told as not printed, the checkout opens
# with both lines on the bill, still new. Its window id is in E2E_KASSE.
bestellen_und_kasse() {
  e2e_kasse_abgewiesen "$1"
  e2e_warte "Meldung zum Thekenbon" e2e_protokoll_hat "\"Thekenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" \
    "bleibt offen und wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x Pils 0,3l"
  e2e_screenshot "kasse-$1" >/dev/null
}

bestellen_und_kasse 8
e2e_gleich 0 "$(e2e_anzahl_dokumente)" "Dokumente beim Öffnen der Kasse"
kasse_schliessen "$E2E_KASSE"
e2e_warte_fenster_weg '^TOTAL$'
e2e_gleich "8:17:Neu 8:113:Neu" "$(zeilen 8)" "Zeilen nach \"Schließen\""
e2e_gleich 0 "$(e2e_log_zeilen "keinem Bon")" "Meldungen, die der des Sendens widersprechen"
e2e_ok "\"Schließen\": beide Positionen wieder neu auf dem Tisch, nur die Meldung des Sendens"

cupsaccept "$E2E_DRUCKER"
e2e_warte_abfrage frmTastenMenu2
e2e_fokus "$(e2e_warte_fenster '^Pelde-Central$')"
e2e_taste t
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '8';" "Alt Alt"
e2e_warte_dokumente 2
e2e_warte_abfrage frmRaum
theke=$(e2e_text 1)
kueche=$(e2e_text 2)
e2e_enthaelt "$theke" "Thekenbon" "erstes Dokument"
e2e_enthaelt "$theke" "Pils" "Thekenbon"
e2e_enthaelt "$kueche" "Küchenbon" "zweites Dokument"
e2e_enthaelt "$kueche" "Käsespätzle" "Küchenbon"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "die Warteschlange nimmt wieder an: jede Position einmal gedruckt"

# The same on table 9, but the bill is settled: it takes both lines, which are told once.
bestellen_und_kasse 9
e2e_kasse_klick "$E2E_KASSE" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte "Meldung zur Rechnung" e2e_protokoll_hat "Tisch 9 (Gastraum): 1x Pils 0,3l, 1x Käsespätzle standen auf keinem Bon" \
  "Sie stehen auf der Rechnung Nr. 1 und sind damit abgerechnet: sie werden nicht mehr gedruckt."
e2e_gleich 1 "$(e2e_log_zeilen "standen auf keinem Bon")" "Meldungen zu den abgerechneten Positionen"
e2e_gleich "17 113" "$(e2e_sql "SELECT group_concat(PLU, ' ') FROM (SELECT PLU FROM RechnungDetails WHERE RegNr = 1 ORDER BY ID);")" \
  "Rechnungszeilen"
e2e_gleich "" "$(zeilen 9)" "Zeilen nach dem Abschluss"
e2e_ok "abgerechnet: beide Positionen auf der Rechnung, einmal gemeldet"

cupsaccept "$E2E_DRUCKER"
e2e_tisch_oeffnen 9
e2e_ziffern 30
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '9' AND TischDetails = 'Neu';" 1
e2e_taste t
e2e_warte_dokumente 3
e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '9';" "Alt"
e2e_warte_abfrage frmRaum
bon=$(e2e_text 3)
e2e_enthaelt "$bon" "Kaffee" "Thekenbon von Tisch 9"
e2e_enthaelt_nicht "$bon" "Pils" "Thekenbon von Tisch 9"
e2e_gleich 3 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das nächste Senden druckt nur, was neu ist"
e2e_fertig

#!/usr/bin/env bash
# Two wines whose whole names read alike, side by side on one main key, and a third key with the
# first one's caption typed again. The key dialog of the first key lays it out in its grid as the
# order screen does: it shows the first wine apart from the second (what tells them apart on the
# key) and warns of the third key only ("liest sich wie Taste", naming it), as soon as it opens,
# before anything is saved; its "=>" proposal then tells the wine from both, and that is saved.
# Screen positions are those of the layout on a 1024 x 768 screen (as in direktwahl.sh).
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo

a="Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,2 l"
b="Grauburgunder Spätlese trocken, Weingut Bercher, Kaiserstuhl 2021 – 0,2 l"
e2e_sql "INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, Bondrucker)
  VALUES ('9001', '$a', '6,50', '19', 'Hauptgerichte', 'Getränke', 0, 'kein Drucker', 'Küchendrucker'),
         ('9002', '$b', '6,50', '19', 'Hauptgerichte', 'Getränke', 0, 'kein Drucker', 'Küchendrucker');
  UPDATE ArtikelTasten SET SP1 = '$a', SP1PLU = '9001', SP2 = '$b', SP2PLU = '9002', SP3 = '$a', SP3PLU = '9001'
  WHERE ID = (SELECT MIN(ID) FROM ArtikelTasten WHERE WG = 'Heißgetränke');" >/dev/null
e2e_protokoll "pelde.tasten.info=true"
e2e_pelde
e2e_anmelden
e2e_verwaltung

# The key layout page, main key 2 ("Heißgetränke"), a double click on its first key.
e2e_klick 974 440
e2e_klick 213 294
xdotool mousemove --sync 360 250
xdotool mousemove --sync 350 250
xdotool click --repeat 2 --delay 60 1
dialog=$(e2e_warte_fenster '^Wahltaste$')
e2e_warte "Hinweis auf die gleich lesende Taste" e2e_protokoll_hat "liest sich wie Taste" "Reihe 1, Spalte 3"
# The look-alike beside it reads apart: no warning names it, and the key shows what the other lacks.
if e2e_protokoll_hat "liest sich wie Taste" "Spalte 2"; then e2e_fehler "Taste 2 liest sich wie Taste 1"; fi
zeigt=$(grep -F "Wahltaste „$a“ zeigt „" "$E2E_TMP/pelde.log" | head -n 1)
[[ $zeigt == *Grauburgunder* || $zeigt == *Grau* ]] || e2e_fehler "Taste 1 nennt ihren Wein nicht: $zeigt"
[[ $zeigt == *Karl* || $zeigt == *Heinz* || $zeigt == *Johner* ]] || e2e_fehler "Taste 1 zeigt nicht, was sie unterscheidet: $zeigt"
e2e_screenshot liest_sich_gleich >/dev/null
e2e_gleich "$a|9001" "$(e2e_sql "SELECT SP1 || '|' || SP1PLU FROM ArtikelTasten WHERE WG = 'Heißgetränke' ORDER BY ID LIMIT 1;")" \
  "Taste vor dem Speichern"
e2e_ok "Hinweis vor dem Speichern"

# "=>" proposes a caption that names the wine and what tells it from the other key; the
# dialog, taller while it warns, is its usual size again.
hoehe() { xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^HEIGHT=//p'; }
warnhoehe=$(hoehe)
e2e_fokus "$dialog"
e2e_im_fenster "$dialog" 154 55
e2e_tippe 9001
e2e_im_fenster "$dialog" 296 158   # "=>", lower while the warning stands
nicht_mehr_hoch() { [ "$(hoehe)" -lt "$warnhoehe" ]; }
e2e_warte "Hinweis weg" nicht_mehr_hoch
e2e_screenshot vorschlag >/dev/null
e2e_im_fenster "$dialog" 669 279   # "Speichern"
# The wine and the word it has and the other lacks (with more of it where the fonts leave room).
vorgeschlagen() {
  local v
  v=$(e2e_sql "SELECT SP1PLU || '|' || SP1 FROM ArtikelTasten WHERE WG = 'Heißgetränke' ORDER BY ID LIMIT 1;")
  [[ $v == "9001|Grauburgunder "* && $v == *" Karl"* && $v != "9001|$a" ]]
}
e2e_warte "Vorschlag gespeichert" vorgeschlagen
e2e_im_fenster "$dialog" 755 279   # "Beenden"
e2e_warte_fenster_weg '^Wahltaste$'
e2e_ok "Vorschlag unterscheidet und wird gespeichert"

e2e_fertig

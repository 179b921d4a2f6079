#!/usr/bin/env bash
# Two wines whose whole names read alike, side by side on one main key, and a third key with the
# first one's caption typed again. The key dialog of the first key lays it out in its grid as the
# order screen does: it shows the first wine apart from the second (what tells them apart on the
# key) and warns of the third key only ("liest sich wie Taste", naming it), as soon as it opens,
# before anything is saved; its "=>" proposal then tells the wine from both, keeps its vintage and
# size, and that is saved. For a dish whose figures alone fill the key "=>" offers nothing shorter
# and says so. The dialog keeps its size through every verdict.
# Screen positions are those of the layout on a 1024 x 768 screen (as in direktwahl.sh).
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo

a="Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,2 l"
b="Grauburgunder Spätlese trocken, Weingut Bercher, Kaiserstuhl 2021 – 0,2 l"
c="Menü 2021 für 2 Personen: 4 Gänge, 0,75 l Riserva 2019, 2 Espressi doppio, 1 Grappa 0,02 l"
e2e_sql "INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, Bondrucker)
  VALUES ('9001', '$a', '6,50', '19', 'Hauptgerichte', 'Getränke', 0, 'kein Drucker', 'Küchendrucker'),
         ('9002', '$b', '6,50', '19', 'Hauptgerichte', 'Getränke', 0, 'kein Drucker', 'Küchendrucker'),
         ('9003', '$c', '89,00', '19', 'Hauptgerichte', 'Speise', 0, 'kein Drucker', 'Küchendrucker');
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

# "=>" proposes a caption that names the wine, the word it has and the other lacks, its vintage
# and its size; the dialog stays as it was while it warned.
groesse() { xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
warngroesse=$(groesse)
e2e_fokus "$dialog"
e2e_im_fenster "$dialog" 154 55
e2e_tippe 9001
e2e_im_fenster "$dialog" 296 131   # "=>"
vorschlag_gezeigt() { grep -F "Wahltaste „" "$E2E_TMP/pelde.log" | grep -F ": Steht ganz auf der Taste." | grep -qF "2021"; }
e2e_warte "Vorschlag steht ganz" vorschlag_gezeigt
e2e_gleich "$warngroesse" "$(groesse)" "Dialog nach dem Vorschlag"
e2e_screenshot vorschlag >/dev/null
e2e_im_fenster_unten "$dialog" 137 31   # "Speichern"
vorgeschlagen() {
  local v
  v=$(e2e_sql "SELECT SP1PLU || '|' || SP1 FROM ArtikelTasten WHERE WG = 'Heißgetränke' ORDER BY ID LIMIT 1;")
  [[ $v == "9001|"* && $v != "9001|$a" && $v == *Karl* && $v == *"2021"* && $v == *"0,2 l"* \
     && ( $v == *Grauburgunder* || $v == *Spätlese* ) ]]
}
e2e_warte "Vorschlag gespeichert" vorgeschlagen
e2e_ok "Vorschlag unterscheidet, behält Jahrgang und Größe und wird gespeichert"

# A dish whose figures alone fill the key: its whole name, and the dialog says that no shorter
# text keeps what is served; nothing grows.
e2e_im_fenster "$dialog" 154 55
e2e_taste ctrl+a
e2e_tippe 9003
e2e_im_fenster "$dialog" 296 131   # "=>"
e2e_warte "Hinweis: kein kürzerer Text" e2e_protokoll_hat "Kein kürzerer Text steht ganz auf der Taste" "Wahltaste „$c“"
e2e_gleich "$warngroesse" "$(groesse)" "Dialog ohne Vorschlag"
e2e_screenshot kein_vorschlag >/dev/null
e2e_im_fenster_unten "$dialog" 51 31    # "Beenden"
e2e_warte_fenster_weg '^Wahltaste$'
e2e_gleich "9001" "$(e2e_sql "SELECT SP1PLU FROM ArtikelTasten WHERE WG = 'Heißgetränke' ORDER BY ID LIMIT 1;")" \
  "Taste nach Beenden"
e2e_ok "Kein Vorschlag, der Dialog sagt es"

e2e_fertig

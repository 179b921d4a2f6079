#!/usr/bin/env bash
# A real menu: a dish of 60 characters with an eight-digit article number at the
# largest unit price, booked 10000 times by keypad. The order screen shows its
# quantity and amounts whole, and the kitchen ticket prints every figure and
# every word of the name whole.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

name="Weißwurstfrühstück mit Brezel, süßem Senf und Weißbier 0,5 l"
e2e_sql "INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, Bondrucker)
  VALUES ('87654321', '$name', '99999,99', '19', 'Hauptgerichte', 'Speisen', 0, 'kein Drucker', 'Küchendrucker');" >/dev/null
e2e_pelde
e2e_anmelden

e2e_tisch_oeffnen 12
e2e_ziffern "10000*87654321"
e2e_taste KP_Enter
e2e_warte_sql "SELECT Menge || '|' || GPREIS FROM OffeneTische;" "10000|999999900,00"
e2e_screenshot tisch >/dev/null
e2e_ok "10000 x 99.999,99 € gebucht"

e2e_taste t
e2e_warte_dokumente 1
bon=$(e2e_text 1)
for teil in "Küchenbon" "10000x" "87654321" "999999900,00"; do
  e2e_enthaelt "$bon" "$teil" "Küchenbon"
done
# Each word of the name stands whole (pdftotext keeps a word split over two lines apart).
for wort in $name; do
  grep -qw -- "$wort" <<<"$bon" || e2e_fehler "Küchenbon: Wort '$wort' nicht ganz in:
$bon"
done
e2e_ok "Küchenbon mit ganzen Zahlen und Wörtern"

e2e_fertig

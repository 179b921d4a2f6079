#!/usr/bin/env bash
# Leaving a table prints its tickets on the receipt printer (a private cupsd
# queue): a drink and a dish give a "Thekenbon" and then a "Küchenbon", and the
# lines are sent ("Alt"). A sent drink cancelled by touch gives a "Storno-Theke"
# note with "-1x" at the next departure, and the row lands in Stornos.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo
e2e_pelde

anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_tippe "$E2E_PIN1"
e2e_taste Return
e2e_warte_fenster_weg '^frmPin$'

# Table 12: a drink (17) and a dish (110), then "T" leaves it ("&Tisch schließen").
e2e_tisch_oeffnen 12
e2e_ziffern 17
e2e_taste KP_Enter
e2e_ziffern 110
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 2
e2e_taste t

e2e_warte_dokumente 2
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische ORDER BY ID);" "17:Alt 110:Alt"
theke=$(e2e_text 1)
kueche=$(e2e_text 2)
e2e_enthaelt "$theke" "Thekenbon" "erstes Dokument"
e2e_enthaelt "$theke" "Pils 0,3l" "Thekenbon"
e2e_enthaelt_nicht "$theke" "Schnitzel" "Thekenbon"
e2e_enthaelt "$theke" "Tisch: 12" "Thekenbon"
e2e_enthaelt "$theke" "Kellner: $E2E_MITARBEITER" "Thekenbon"
e2e_enthaelt "$kueche" "Küchenbon" "zweites Dokument"
e2e_enthaelt "$kueche" "Wiener Schnitzel" "Küchenbon"
e2e_enthaelt "$kueche" "110" "Küchenbon"
e2e_enthaelt "$kueche" "15,90" "Küchenbon"
e2e_enthaelt_nicht "$kueche" "Pils" "Küchenbon"
e2e_screenshot raumplan >/dev/null
e2e_ok "Thekenbon und Küchenbon, Zeilen gesendet"

# Back at table 12: touch the drink's row (the first of the grid), then "Storno".
e2e_tisch_oeffnen 12
e2e_screenshot tisch >/dev/null
e2e_klick 300 73
e2e_klick 925 201
e2e_warte_sql "SELECT Menge || '|' || Menge_Text || '|' || GPREIS FROM StornosTemporaer;" "-1|-1x|2,90"
e2e_gleich "110" "$(e2e_sql "SELECT group_concat(PLU) FROM OffeneTische;")" "offene Zeilen nach dem Storno"
e2e_taste t

e2e_warte_dokumente 3
storno=$(e2e_text 3)
e2e_enthaelt "$storno" "Storno-Theke" "drittes Dokument"
e2e_enthaelt "$storno" "-1x" "Storno-Theke"
e2e_enthaelt "$storno" "Pils 0,3l" "Storno-Theke"
e2e_warte_sql "SELECT count(*) FROM StornosTemporaer;" 0
e2e_gleich "17|-1|-1x|2,90|$E2E_MITARBEITER" "$(e2e_sql "SELECT PLU, Menge, Menge_Text, GPREIS, Kellner FROM Stornos;")" "Zeile in Stornos"
# Back on the room plan the departure is over: no further document.
e2e_warte_abfrage frmRaum
e2e_gleich 3 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "Storno-Theke gedruckt, Storno gebucht"

e2e_fertig

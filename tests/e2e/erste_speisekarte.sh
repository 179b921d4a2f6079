#!/usr/bin/env bash
# The owner's first menu on a fresh installation, as the README walks it: a product group
# "Hauptgerichte" under "Speise" with "Küchendrucker", a dish in it whose printer class the
# dish dialog takes from the group, the dish booked by its number and sent: it is on the
# kitchen ticket and on no counter ticket. Screen positions are those of the layout on a
# 1024 x 768 screen.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten
e2e_pelde

e2e_anmelden
e2e_verwaltung

# Link 3: the menu page with the two main groups and nothing under them.
e2e_klick 974 330
e2e_screenshot leer >/dev/null

# "Speise", right button on the tree: "Neue Warengruppe".
e2e_klick 50 39
xdotool mousemove --sync 50 39 click 3
e2e_warte_menue >/dev/null
e2e_taste Down Return
dialog=$(e2e_warte_fenster '^Warengruppe$')
e2e_fokus "$dialog"
# The dialog opens in the name field; back to "Bondrucker", the next class, then on to
# "Speichern".
e2e_tippe Hauptgerichte
e2e_taste shift+Tab Down
e2e_screenshot gruppendialog >/dev/null
e2e_taste Tab Tab Tab space
e2e_fokus "$(e2e_warte_fenster '^Pelde$')"
e2e_taste Return
e2e_warte_fenster_weg '^Warengruppe$'
e2e_warte_sql "SELECT WG || '|' || IDWG || '|' || Bondrucker || '|' || Stationsdrucker FROM Warengruppe;" \
  "Hauptgerichte|Speise|Küchendrucker|kein Drucker"
e2e_ok "Warengruppe mit Küchendrucker"

# The new group stands open under "Speise"; clicked, then "Neues Gericht" from the list's
# menu.
e2e_screenshot baum >/dev/null
e2e_klick 90 65
e2e_neues_gericht 210 Schnitzel 12,90 19
e2e_warte_sql "SELECT WG || '|' || Gericht || '|' || EPREIS || '|' || Bondrucker || '|' || Stationsdrucker || '|' || IDWG FROM Artikelgruppe WHERE PLU = '210';" \
  "Hauptgerichte|Schnitzel|12,90|Küchendrucker|kein Drucker|Speisen"
e2e_ok "Gericht mit dem Drucker seiner Gruppe"

# "Stationen": table 12. Without main keys the order screen says so once; booked is by number.
e2e_klick 972 15
e2e_warte_abfrage frmRaum
e2e_fokus "$(e2e_warte_fenster '^Pelde-Central$')"
e2e_ziffern 12
e2e_taste KP_Enter
e2e_fokus "$(e2e_warte_fenster '^Pelde$')"
e2e_gleich 0 "$(e2e_sql "SELECT count(*) FROM WarengruppeTasten;")" "Haupttasten"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_warte_abfrage frmTastenMenu2
e2e_ziffern 210
e2e_taste KP_Enter
e2e_warte_sql "SELECT PLU || '|' || TischDetails || '|' || Bondrucker FROM OffeneTische;" "210|Neu|Küchendrucker"
e2e_taste t
e2e_warte_dokumente 1
e2e_warte_sql "SELECT TischDetails FROM OffeneTische;" Alt
e2e_warte_abfrage frmRaum
kueche=$(e2e_text 1)
e2e_enthaelt "$kueche" "Küchenbon" "Bon"
e2e_enthaelt "$kueche" "Schnitzel" "Küchenbon"
e2e_enthaelt "$kueche" "Tisch: 12" "Küchenbon"
e2e_enthaelt_nicht "$kueche" "Thekenbon" "Küchenbon"
e2e_gleich 1 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "auf dem Küchenbon"

e2e_fertig

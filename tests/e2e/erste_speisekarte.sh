#!/usr/bin/env bash
# The owner's first menu on a fresh installation, as the README walks it: a product group
# "Hauptgerichte" under "Speise" with "Küchendrucker" (the question names it in quotes), a dish in
# it whose printer class the dish dialog takes from the group, the dish booked by its number and
# sent: it is on the kitchen ticket and on no counter ticket. Then a new employee with the right
# to settle books and settles a table of his own. Screen positions are those of the layout on a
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
# The question named the group in quotes and asked (pelde's log keeps what a box said).
e2e_pruefe "Frage vor dem Einfügen der Warengruppe" \
  e2e_protokoll_hat "Meldung Pelde:" "Möchten Sie die Warengruppe „Hauptgerichte“ wirklich einfügen?"
e2e_ok "Frage mit Namen in Anführungszeichen"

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

# A new employee as the README adds him: on the staff page, "Neuer Mitarbeiter" from the list's
# menu, his name and codes and the right "Mitarbeiter darf Gäste abkassieren(Zahlkellner)" on the
# card's first tab; then his station and active. He books his own table and settles it.
e2e_verwaltung
e2e_klick 974 220
xdotool mousemove --sync 60 30 click 3
e2e_warte_menue >/dev/null
e2e_klick 140 40
pin2=$(e2e_warte_fenster '^Pin 2$')
e2e_fokus "$pin2"
e2e_tippe "$E2E_PIN2"
e2e_taste Return
karte=$(e2e_warte_fenster '^Kellnerkartei$')
e2e_fokus "$karte"
e2e_tippe Berg
e2e_taste Tab
e2e_tippe Bea
e2e_taste Tab Tab Tab Tab Tab Tab Tab
e2e_tippe 5151
e2e_taste Tab Tab Tab
e2e_tippe 5252
e2e_screenshot karte >/dev/null
e2e_klick 488 433   # "Mitarbeiter darf Gäste abkassieren(Zahlkellner)"
e2e_screenshot karte_recht >/dev/null
e2e_klick 678 626   # "Speichern"
e2e_warte_fenster_weg '^Kellnerkartei$'
e2e_warte_fenster_weg '^Pin 2$'
e2e_gleich "Bea Berg|1|0" "$(e2e_sql "SELECT Mitarbeiter, Abkassieren, Stornieren FROM Kellner WHERE ID = 2;")" \
  "neuer Mitarbeiter mit dem Recht abzukassieren"
e2e_klick 289 60
e2e_warte_sql "SELECT Gastraum FROM Kellner WHERE ID = 2;" 1
e2e_klick 11 60
e2e_pin2_bestaetigen
e2e_warte_sql "SELECT Status FROM Kellner WHERE ID = 2;" aktiviert
e2e_screenshot mitarbeiter >/dev/null

# "Stationen", "Abmelden"; he signs in, books the dish on table 11 and settles it with TOTAL.
e2e_klick 972 15
e2e_klick 815 20
anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_ziffern 5151
e2e_taste KP_Enter
e2e_warte_fenster_weg '^frmPin$'
e2e_tisch_oeffnen 11
e2e_ziffern 210
e2e_taste KP_Enter
e2e_warte_sql "SELECT Kellner || '|' || Tisch || '|' || PLU FROM OffeneTische WHERE Tisch = '11';" "Bea Berg|11|210"
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT Tisch FROM OffeneTische WHERE PLU = '210' AND Kellner = 'Bea Berg';" Zahlen
e2e_warte_dokumente 2
e2e_screenshot kasse >/dev/null
e2e_kasse_klick "$kasse" Peldenbon
e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_dokumente 3
beleg=$(e2e_text 3)
for teil in "Tisch: 11" "Es bediente Sie Bea Berg" "Schnitzel" "12,90"; do
  e2e_enthaelt "$beleg" "$teil" "Beleg"
done
e2e_gleich "1|Bea Berg|11|Peldenbon|12,90" \
  "$(e2e_sql "SELECT RegNr, Mitarbeiter, Tisch, Beleg, Gesamt FROM Rechnungsuebersicht;")" "Rechnung"
e2e_ok "neuer Mitarbeiter rechnet ab"
# The empty key layout was told once in the run, not at every table.
e2e_gleich 1 "$(e2e_log_zeilen "Es ist keine Tastenbelegung vorhanden")" "Hinweise ohne Haupttasten"

e2e_fertig

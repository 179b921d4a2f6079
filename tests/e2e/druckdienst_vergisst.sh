#!/usr/bin/env bash
# The print service forgets a job while the till is down: once its history is
# purged after the kitchen ticket printed, once its state is wiped and the job's
# number given to another job. The next start never says "wurde nicht gedruckt"
# nor takes the other job for the ticket. Purged, the service's own job events
# still tell that it printed: nothing is said. Wiped, nobody knows: the till says
# that the service can no longer tell whether it printed, and asks to check with
# the kitchen.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_cups
e2e_einrichten --demo

# e2e_kuechenbon_beobachtet TABLE: a dish sent on TABLE while the queue stands;
# the kitchen ticket is watched, its line sent; then the till is killed. Leaves
# the job's number in AUFTRAG.
e2e_kuechenbon_beobachtet() {
  e2e_pelde
  e2e_anmelden
  cupsdisable "$E2E_DRUCKER"
  e2e_tisch_oeffnen "$1"
  e2e_ziffern 111
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1';" 1
  e2e_taste t
  e2e_warte_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '$1';" Alt
  e2e_warte_sql "SELECT Stufe FROM Druckauftraege WHERE Tisch = '$1';" 2
  e2e_pelde_signal -KILL
  AUFTRAG=$(e2e_sql "SELECT Auftrag FROM Druckauftraege WHERE Tisch = '$1';")
}

# e2e_erledigt JOB: the queue's job of that number has completed.
e2e_erledigt() {
  lpstat -W completed -o "$E2E_DRUCKER" | grep -q "^$E2E_DRUCKER-$1 "
}

# e2e_unklar_gemeldet TABLE: the restart tells the ticket as one nobody can say printed.
e2e_unklar_gemeldet() {
  e2e_pelde
  e2e_warte_fenster '^frmPin$' >/dev/null
  e2e_warte "Meldung zum Küchenbon von Tisch $1" e2e_protokoll_hat \
    "Der Druckdienst kann nicht mehr sagen, ob \"Küchenbon\" von Tisch $1 (Gastraum) gedruckt wurde" \
    "Bitte bei der Küche nachfragen"
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
  e2e_pruefe "nicht als nicht gedruckt gemeldet" test "$(e2e_log_zeilen "von Tisch $1 (Gastraum) wurde nicht gedruckt")" = 0
  e2e_warte_fenster '^Druckfehler$' >/dev/null
  e2e_pelde_signal -TERM
}

# Printed, then purged from the service's history.
e2e_kuechenbon_beobachtet 5
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
cancel -a -x "$E2E_DRUCKER"
e2e_warte "Auftrag vergessen" e2e_keine_erledigten
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich Alt "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '5';")" "Schweinebraten von Tisch 5"
e2e_pruefe "nichts gemeldet" test "$(e2e_log_zeilen "von Tisch 5 (Gastraum)")" = 0
e2e_pelde_signal -TERM
e2e_ok "ein gedruckter, dann vergessener Küchenbon gilt als gedruckt, ohne Zweifel"

# Never printed; the service loses its state and gives the number to another job.
e2e_kuechenbon_beobachtet 6
auftrag=$AUFTRAG
e2e_cups_anhalten
rm -f "$E2E_CUPS"/spool/c* "$E2E_CUPS"/spool/d* "$E2E_CUPS"/cache/job.cache
e2e_cups_fortsetzen
cupsenable "$E2E_DRUCKER"
for _ in $(seq "$auftrag"); do
  lp -d "$E2E_DRUCKER" -t fremd /etc/hostname >/dev/null
done
e2e_warte "fremder Auftrag $auftrag gedruckt" e2e_erledigt "$auftrag"
e2e_unklar_gemeldet 6
e2e_ok "eine neu vergebene Auftragsnummer gilt nicht als der Küchenbon"
e2e_fertig

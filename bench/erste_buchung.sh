#!/usr/bin/env bash
# The first booking after a start of the real pelde under Xvfb: from the process start through
# the sign-in, opening table 7 and "17" Enter on the keypad until the line is in the database,
# STARTS times, each start ended by SIGTERM (a clean end, as at shutdown). Not a test:
#   bash bench/erste_buchung.sh [STARTS] [BIN_FOLDER] [DATABASE_FOLDER]   (defaults: 5, build-rel/bin)
# With DATABASE_FOLDER the installation gets a copy of that folder's asql.db and Pelde.ini: a
# copied file carries no mark of a clean close, so its first start checks it whole; that start is
# printed on its own. Prints each start, then the median and the
# 90th percentile in ms of the others.
QUELLE=$(cd "$(dirname "$0")/.." && pwd)
source "$QUELLE/bench/argumente.sh"
bench_argumente 5 "$@"
set -- "$BIN" "$QUELLE"
source "$QUELLE/tests/e2e/lib.sh"
bench_einrichten
if [ -n "$DATENBANK" ]; then
  # Its articles may lack the drink: the demo's row goes in.
  e2e_sql "INSERT OR IGNORE INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, Bondrucker)
           VALUES ('17', 'Pils 0,3l', '2,90', '19', 'Bier', 'Getränke', 0, 'kein Drucker', 'Thekendrucker');"
fi
tisch=7
menge() { e2e_sql "SELECT TOTAL(Menge) FROM OffeneTische WHERE Tisch = '$tisch';"; }
gebucht() { [ "$(menge)" = "$1" ]; }

ms=()
for i in $(seq "$ANZAHL"); do
  [ -f "$E2E_ORDNER/asql.db-geprueft" ] && sauber="sauber geschlossen" || sauber="ohne Marke: volle Prüfung"
  vorher=$(menge)
  erwartet=$(awk -v m="$vorher" 'BEGIN { printf "%.1f", m + 1 }')
  start=${EPOCHREALTIME/./}
  e2e_pelde
  e2e_anmelden
  e2e_tisch_oeffnen "$tisch"
  e2e_ziffern 17
  e2e_taste KP_Enter
  e2e_warte "erste Buchung" gebucht "$erwartet"
  ende=${EPOCHREALTIME/./}
  dauer=$(((ende - start) / 1000))
  echo "Start $i ($sauber): ${dauer} ms bis zur ersten gebuchten Zeile"
  [ "$sauber" = "sauber geschlossen" ] && ms+=("$dauer")
  kill -TERM "$E2E_PELDE_PID"
  e2e_warte_pelde_ende
done

if [ ${#ms[@]} -gt 0 ]; then
  sortiert=($(printf '%s\n' "${ms[@]}" | sort -n))
  n=${#sortiert[@]}
  median=${sortiert[n / 2]}
  p90=${sortiert[(9 * n + 9) / 10 - 1]}
  echo "Start bis erste Buchung, $n Starts nach sauberem Ende: Median $median ms, 90 % $p90 ms"
fi

#!/usr/bin/env bash
# Key to spool of the real pelde under Xvfb with a private cupsd: on a fresh demo installation a
# drink (17) and a dish (111) are booked on table 7 and sent with "t" (Tisch schließen), SENDS
# times; each send is timed from the key until both tickets are in the scheduler's spool (the
# counter ticket waited for until printed, then the kitchen ticket handed over). Not a test:
#   bash bench/senden.sh [SENDS] [BIN_FOLDER]   (defaults: 20, build-rel/bin)
# Run it for two builds one after the other to compare them; prints the median and the 90th
# percentile in ms.
QUELLE=$(cd "$(dirname "$0")/.." && pwd)
source "$QUELLE/bench/argumente.sh"
bench_argumente 20 "$@"
set -- "$BIN" "$QUELLE"
source "$QUELLE/tests/e2e/lib.sh"
e2e_demo_angemeldet

dokumente() {
  find "$E2E_CUPS/spool" -maxdepth 1 -name 'd*-*' -type f | wc -l
}

zeiten=()
for i in $(seq "$ANZAHL"); do
  e2e_tisch_oeffnen 7
  e2e_ziffern 17
  e2e_taste KP_Enter
  e2e_ziffern 111
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu';" 2
  ziel=$(($(dokumente) + 2))
  t0=${EPOCHREALTIME/./}
  e2e_taste t
  ende=$((SECONDS + 60))
  while [ "$(dokumente)" -lt "$ziel" ]; do
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "Senden $i: nach 60 s nicht beide Bons im Spool"
    sleep 0.005
  done
  t1=${EPOCHREALTIME/./}
  zeiten+=($(((t1 - t0) / 1000)))
  e2e_warte_abfrage frmRaum
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu';" 0
done
printf '%s\n' "${zeiten[@]}" | sort -n | awk -v bin="$BIN" '{ z[NR] = $1 } END {
  printf "%s: %d Sendungen, Taste bis beide Bons im Spool: Median %d ms, 90 %% %d ms\n",
         bin, NR, z[int(NR / 2) + 1], z[int(NR * 0.9 + 0.5)]
}'
e2e_fertig

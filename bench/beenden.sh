#!/usr/bin/env bash
# How long the real pelde takes to end on SIGTERM (as at shutdown) while the check of its file
# runs in the background: each round starts the till on a file closed cleanly after a whole check,
# sends SIGTERM half a second after the sign-in dialog shows and times until the process has
# ended. The round before it (the start after a check that was broken off: the file is checked
# whole behind the window "Pelde") is ended the same way once its check is through, and prints
# how long that check took. Not a test:
#   bash bench/beenden.sh [ROUNDS] [BIN_FOLDER] [DATABASE_FOLDER]   (defaults: 5, build-rel/bin)
# Without DATABASE_FOLDER a fresh demo installation. Prints each round, then the median and the
# 90th percentile in ms.
QUELLE=$(cd "$(dirname "$0")/.." && pwd)
source "$QUELLE/bench/argumente.sh"
bench_argumente 5 "$@"
set -- "$BIN" "$QUELLE"
source "$QUELLE/tests/e2e/lib.sh"
bench_einrichten
e2e_protokoll pelde.datenbank.info=true

# SIGTERM to the running till; DAUER is the ms until it has ended. Not in a subshell: only this
# shell can wait for its child.
beenden() {
  local start ende
  start=${EPOCHREALTIME/./}
  kill -TERM "$E2E_PELDE_PID"
  wait "$E2E_PELDE_PID" || true
  ende=${EPOCHREALTIME/./}
  E2E_PELDE_PID=""
  DAUER=$(((ende - start) / 1000))
}

ms=()
for i in $(seq "$ANZAHL"); do
  if [ ! -f "$E2E_ORDNER/asql.db-geprueft" ]; then
    start=${EPOCHREALTIME/./}
    e2e_pelde
    e2e_warte_fenster '^frmPin$' 600 >/dev/null
    e2e_warte -t 600 "Prüfung beendet" e2e_log_mindestens "Prüfung beendet" 1
    ende=${EPOCHREALTIME/./}
    beenden
    echo "Runde $i: ohne Marke bis zum Befund $(((ende - start) / 1000)) ms, Ende nach $DAUER ms"
    [ -f "$E2E_ORDNER/asql.db-geprueft" ] || { echo "keine Marke nach der ganzen Prüfung" >&2; exit 1; }
  fi
  e2e_pelde
  e2e_warte_fenster '^frmPin$' 60 >/dev/null
  sleep 0.5
  if e2e_log_mindestens "Prüfung beendet" 1; then laeuft="Prüfung schon beendet"; else laeuft="Prüfung läuft"; fi
  beenden
  echo "Runde $i: SIGTERM 0,5 s nach dem Anmeldedialog ($laeuft): Ende nach $DAUER ms"
  ms+=("$DAUER")
done

sortiert=($(printf '%s\n' "${ms[@]}" | sort -n))
n=${#sortiert[@]}
echo "Ende auf SIGTERM, $n Runden: Median ${sortiert[n / 2]} ms, 90 % ${sortiert[(9 * n + 9) / 10 - 1]} ms"

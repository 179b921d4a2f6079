#!/usr/bin/env bash
# Memory of the real pelde under Xvfb while its invoice overview reads every year of a large
# file. Not a test:
#   bash bench/uebersicht.sh [YEARS] [BIN_FOLDER] DATABASE_FOLDER   (defaults: 10, build-rel/bin)
# DATABASE_FOLDER holds a file left by `bench_berichte YEARS FOLDER` (sign-in code 1111, second
# code 2222, its last day 14 December 2026). Signed in, MENU → second code → "Rechnungsübersicht",
# "von" set to the file's first day and "Alle Anzeigen" touched: pelde's resident memory and its
# peak (/proc/PID/status) signed in, with the overview open, once the list is read (its memory
# unchanged for 3 s: the list shows no sign of its end) and after "Beenden". Screen positions
# are those of the layout on a 1024 x 768 screen.
QUELLE=$(cd "$(dirname "$0")/.." && pwd)
source "$QUELLE/bench/argumente.sh"
bench_argumente 10 "$@"
[ -n "$DATENBANK" ] || { echo "DATABASE_FOLDER fehlt" >&2; exit 2; }
JAHRE=$ANZAHL
set -- "$BIN" "$QUELLE"
source "$QUELLE/tests/e2e/lib.sh"

speicher() {
  local rss hwm
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$E2E_PELDE_PID/status")
  hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$E2E_PELDE_PID/status")
  echo "$1: $((rss / 1024)) MB, Spitze seit dem Start $((hwm / 1024)) MB"
}

bench_einrichten
e2e_pelde
# A copied file carries no mark of a clean close: the start checks it whole first.
e2e_warte_fenster '^frmPin$' 600 >/dev/null
e2e_anmelden
speicher "angemeldet"
e2e_klick 40 748   # MENU
e2e_pin2_bestaetigen
menue=$(e2e_warte_menue)
eval "$(xdotool getwindowgeometry --shell "$menue")"
e2e_klick $((X + 60)) $((Y + 16))   # "Rechnungsübersicht"
e2e_warte_fenster '^Rechnungsübersicht$' >/dev/null
speicher "Übersicht offen"
# "von": the day, month and year typed section by section.
e2e_klick 100 140
xdotool key Home
xdotool type --delay 50 "$(date -d "2026-12-14 - $((JAHRE * 365 - 1)) days" +%d.%m.%Y)"
start=${EPOCHREALTIME/./}
e2e_klick 702 140   # "Alle Anzeigen"
vorher=0
gleich=0
while [ "$gleich" -lt 30 ]; do
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$E2E_PELDE_PID/status")
  if [ "$rss" = "$vorher" ]; then gleich=$((gleich + 1)); else gleich=0; fi
  vorher=$rss
  [ $((${EPOCHREALTIME/./} - start)) -lt 300000000 ] || { echo "nach 300 s noch nicht gelesen" >&2; exit 1; }
  sleep 0.1
done
speicher "gelesen (gleich seit 3 s, nach $(((${EPOCHREALTIME/./} - start) / 1000 - 3000)) ms)"
e2e_klick 830 565   # "Beenden"
e2e_warte_fenster_weg '^Rechnungsübersicht$'
speicher "geschlossen"

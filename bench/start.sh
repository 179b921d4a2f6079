#!/usr/bin/env bash
# Start benchmark: process start of pelde until the sign-in dialog is visible, on a fresh
# demo installation under Xvfb. Not a test:
#   bash bench/start.sh [STARTS] [BIN_FOLDER] [DATABASE_FOLDER]   (defaults: 15, build-rel/bin)
# With DATABASE_FOLDER the installation gets that folder's asql.db and Pelde.ini (a large
# database, say). Prints the median and the 90th percentile in ms, the peak of pelde's resident
# memory up to the sign-in, and for a start that brings a database of an older version up to date
# the times of its stages.
set -euo pipefail
QUELLE=$(cd "$(dirname "$0")/.." && pwd)

source "$QUELLE/bench/argumente.sh"
bench_argumente 15 "$@"
for p in pelde pelde-einrichten; do
  [ -x "$BIN/$p" ] || { echo "$BIN/$p fehlt (nicht gebaut?)" >&2; exit 2; }
done
for p in Xvfb xdotool xdpyinfo; do
  command -v "$p" >/dev/null || { echo "$p fehlt" >&2; exit 2; }
done

TMP=$(mktemp -d "${TMPDIR:-/tmp}/pelde-start.XXXXXX")
ORDNER=$TMP/pelde
XVFB_PID=""
PELDE_PID=""
aufraeumen() {
  set +e
  [ -n "$PELDE_PID" ] && kill -KILL "$PELDE_PID" 2>/dev/null && wait "$PELDE_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
}
trap aufraeumen EXIT
mkdir -m 700 "$TMP/laufzeit" "$TMP/heim"
# The till writes its default printer into $HOME/.cups/lpoptions: not into the user's.
export HOME=$TMP/heim
export XDG_RUNTIME_DIR=$TMP/laufzeit

# Xvfb on a free display (the server picks it).
: >"$TMP/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 200); do
  [ -n "$(head -n 1 "$TMP/display")" ] && break
  sleep 0.05
done
[ -n "$(head -n 1 "$TMP/display")" ] || { echo "Xvfb startet nicht" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$TMP/display")"
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done

# A fresh demo installation, as scripts/demo.sh makes one (documents as PDF files).
mkdir -p "$TMP/drucke"
"$BIN/pelde-einrichten" "$ORDNER" --demo --mitarbeiter Demo --pin1 1111 --pin2 2222 \
  --mastercode 12345678 --druckordner "$TMP/drucke" >"$TMP/einrichten.log" 2>&1 ||
  { echo "pelde-einrichten scheitert: $(tail -n 5 "$TMP/einrichten.log")" >&2; exit 1; }
if [ -n "$DATENBANK" ]; then
  rm -f "$ORDNER/asql.db" "$ORDNER/asql.db-wal" "$ORDNER/asql.db-shm"
  cp "$DATENBANK/asql.db" "$DATENBANK/Pelde.ini" "$ORDNER/"
fi

# The titles of pelde's visible windows, from one xdotool call: each call is a new X client,
# and a poll of several calls would take longer than what it times.
anmeldung_sichtbar() {
  local titel
  titel=$(xdotool search --onlyvisible --class pelde getwindowname %@ 2>/dev/null) || return 1
  [[ $'\n'$titel$'\n' == *$'\n'frmPin$'\n'* ]]
}

ms=()
for i in $(seq "$ANZAHL"); do
  # The single-instance lock must be free: the previous run has ended.
  [ ! -e "$ORDNER/pelde.lock" ] || { echo "pelde.lock ist noch belegt" >&2; exit 1; }
  start=${EPOCHREALTIME/./}
  (cd "$ORDNER" && QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=pelde.start.info=true exec ./pelde) >"$TMP/pelde.log" 2>&1 &
  PELDE_PID=$!
  until anmeldung_sichtbar; do
    kill -0 "$PELDE_PID" 2>/dev/null || { echo "pelde endet beim Start $i: $(head -n 5 "$TMP/pelde.log")" >&2; exit 1; }
    [ $((${EPOCHREALTIME/./} - start)) -lt 300000000 ] || { echo "kein Anmeldedialog nach 300 s" >&2; exit 1; }
  done
  ende=${EPOCHREALTIME/./}
  dauer=$(((ende - start) / 1000))
  # The peak of pelde's resident memory up to the sign-in (an upgrade's steps included).
  spitze=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$PELDE_PID/status" 2>/dev/null || true)
  kill -TERM "$PELDE_PID"
  wait "$PELDE_PID" 2>/dev/null || true
  PELDE_PID=""
  # SIGTERM ends pelde cleanly; one that did not end so leaves its lock file behind.
  rm -f "$ORDNER/pelde.lock"
  # A copied file carries no mark of a clean close: its first start checks it whole.
  if grep -q "Die Datenbank wird geprüft" "$TMP/pelde.log" && ! grep -q "Schritt " "$TMP/pelde.log"; then
    echo "Start $i: $dauer ms (ohne Marke eines sauberen Endes: volle Prüfung, nicht gezählt), Speicherspitze $((${spitze:-0} / 1024)) MB"
  else
    ms+=("$dauer")
    echo "Start $i: $dauer ms, Speicherspitze $((${spitze:-0} / 1024)) MB"
  fi
  sed -n 's/^pelde\.start: /  /p' "$TMP/pelde.log"
done

sortiert=($(printf '%s\n' "${ms[@]}" | sort -n))
n=${#sortiert[@]}
if ((n % 2)); then
  median=${sortiert[n / 2]}
else
  median=$(((sortiert[n / 2 - 1] + sortiert[n / 2]) / 2))
fi
p90=${sortiert[(9 * n + 9) / 10 - 1]} # nearest rank
echo "Start bis Anmeldedialog sichtbar, $n Starts: Median $median ms, 90 % $p90 ms"

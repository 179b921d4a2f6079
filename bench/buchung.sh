#!/usr/bin/env bash
# Booking benchmark of the real pelde under Xvfb: sign in, open a table and type BOOKINGS keypad
# bookings of one drink ("17" and Enter), each as soon as the one before is in the database. Not a
# test:
#   bash bench/buchung.sh [BOOKINGS] [BIN_FOLDER] [DATABASE_FOLDER]   (defaults: 100, build-rel/bin)
# With DATABASE_FOLDER the installation gets that folder's asql.db and Pelde.ini (sign-in code
# 1111, as bench_berichte leaves them). Prints pelde's CPU time per booking (all its threads,
# over all bookings), the CPU time per second of the idle order screen (its polls and the clock)
# and the booking's CPU time without that idle share. A thread's time leaves the sum when it ends:
# with a large DATABASE_FOLDER the full check of the file runs in its own thread at first (about
# 0.5 s for one year, 10 s for ten), so its figures hold once the check is over.
QUELLE=$(cd "$(dirname "$0")/.." && pwd)
source "$QUELLE/bench/argumente.sh"
bench_argumente 100 "$@"
for p in Xvfb xdotool xdpyinfo sqlcipher python3; do
  command -v "$p" >/dev/null || { echo "$p fehlt" >&2; exit 2; }
done
# The end-to-end helpers: Xvfb, installation, sign-in, waits for database states.
set -- "$BIN" "$QUELLE"
source "$QUELLE/tests/e2e/lib.sh"

# CPU time of pelde in ns: the sum over its threads of the run time the scheduler counts
# (/proc/PID/task/*/schedstat; /proc/PID/stat counts in ticks of 10 ms, too coarse here).
cpu_ns() {
  local summe=0 zeit rest
  for t in /proc/"$E2E_PELDE_PID"/task/*/schedstat; do
    read -r zeit rest <"$t" && summe=$((summe + zeit))
  done
  echo "$summe"
}

e2e_setup
e2e_xvfb
e2e_einrichten --demo
if [ -n "$DATENBANK" ]; then
  rm -f "$E2E_ORDNER/asql.db" "$E2E_ORDNER/asql.db-wal" "$E2E_ORDNER/asql.db-shm"
  cp "$DATENBANK/asql.db" "$DATENBANK/Pelde.ini" "$E2E_ORDNER/"
  # Its articles may lack the drink: the demo's row goes in.
  e2e_sql "INSERT OR IGNORE INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, Bondrucker)
           VALUES ('17', 'Pils 0,3l', '2,90', '19', 'Bier', 'Getränke', 0, 'kein Drucker', 'Thekendrucker');"
fi
e2e_pelde
e2e_anmelden
tisch=7
e2e_tisch_oeffnen "$tisch"
vorher=$(e2e_sql "SELECT TOTAL(Menge) FROM OffeneTische WHERE Tisch = '$tisch';")
vorher=${vorher%.0}
# Menge is summed, so the drink may merge into one line or not.
gebucht() {
  [ "$(e2e_sql "SELECT TOTAL(Menge) FROM OffeneTische WHERE Tisch = '$tisch';")" = "$1.0" ]
}

# The idle order screen: what the polls and the clock cost per second.
ruhe_s=10
c0=$(cpu_ns)
t0=${EPOCHREALTIME/./}
sleep "$ruhe_s"
c1=$(cpu_ns)
t1=${EPOCHREALTIME/./}
ruhe=$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", c / 1e6 / (t / 1e6) }')

# As a keyboard types with NumLock on: a press and a release a key. By key name xdotool wraps
# each keypad key in NumLock presses (twice the X events) and leaves NumLock toggled; by key
# code (those of Xvfb's standard map: KP_1 87, KP_7 79, KP_Enter 104) it sends the key alone,
# as NumLock stands: so NumLock goes on first.
numlock_an() {
  python3 - <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
                           [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(2)
w, i, maske = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_uint()
x.XQueryPointer(d, x.XDefaultRootWindow(d), ctypes.byref(w), ctypes.byref(w), ctypes.byref(i), ctypes.byref(i),
                ctypes.byref(i), ctypes.byref(i), ctypes.byref(maske))
sys.exit(0 if maske.value & 0x10 else 1)  # Mod2: NumLock
PY
}
numlock_an || e2e_taste Num_Lock
numlock_an || e2e_fehler "NumLock lässt sich nicht einschalten"
# The poll takes one key a tick: typed faster, the keys wait in its queue.
E2E_TASTEN_PAUSE=10
c0=$(cpu_ns)
t0=${EPOCHREALTIME/./}
for i in $(seq "$ANZAHL"); do
  e2e_taste 87 79 104
  e2e_warte "Buchung $i" gebucht $((vorher + i))
done
c1=$(cpu_ns)
t1=${EPOCHREALTIME/./}
e2e_pelde_lebt || e2e_fehler "pelde ist beendet"
awk -v n="$ANZAHL" -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v ruhe="$ruhe" 'BEGIN {
  je = c / 1e6 / n; dauer = t / 1e3 / n; ohne = je - ruhe * dauer / 1e3
  printf "Ruhende Bestellmaske: CPU %s ms je Sekunde\n", ruhe
  printf "%d Buchungen \"17 Enter\" über den Ziffernblock (je %.0f ms Wandzeit bis in der Datenbank): " \
         "CPU %.2f ms je Buchung, ohne den Anteil der ruhenden Maske %.2f ms\n", n, dauer, je, ohne
}'

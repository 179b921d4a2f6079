#!/usr/bin/env bash
# Key to spool of the real pelde under Xvfb, two builds side by side: each till runs at the same
# time on a display, a private cupsd and a fresh demo installation of its own, and the rounds
# alternate between them (the first of a round changes every round), so that both see the same
# load. A round is
#   - a send: a drink (17) and a dish (111) booked on table 7 and sent with "t", timed from the key
#     until both tickets are in the scheduler's spool (the counter ticket waited for until
#     printed, then the kitchen ticket handed over);
#   - the checkout: a drink booked on table 12, "o" (T&OTAL) timed until the checkout's window
#     shows (its counter ticket printed before), then "Peldenbon" clicked and timed until the
#     receipt is in the spool.
# Also the till's CPU time per send (all its threads, those ended too; in ticks of 10 ms, so a
# mean over the rounds). Not a test:
#   bash bench/senden.sh [ROUNDS] [BIN_FOLDER] [OTHER_BIN_FOLDER]   (defaults: 20, build-rel/bin)
# Without OTHER_BIN_FOLDER the one build alone. Prints the median and the 90th percentile in ms
# of each build and, with two, the ratio of the medians (BIN_FOLDER over OTHER_BIN_FOLDER).
QUELLE=$(cd "$(dirname "$0")/.." && pwd)

# ------------------------------------------------------------------ one till (its own process)
if [ "${1:-}" = "--till" ]; then
  # --till BIN_FOLDER COMMANDS_FIFO ANSWERS_FIFO
  befehle=$3 antworten=$4
  set -- "$2" "$QUELLE"
  source "$QUELLE/tests/e2e/lib.sh"
  exec 3<"$befehle" 4>"$antworten"
  e2e_demo_angemeldet

  dokumente() {
    find "$E2E_CUPS/spool" -maxdepth 1 -name 'd*-*' -type f | wc -l
  }
  # Waits (tightly) until the spool holds N documents.
  spool_bis() {
    local ende=$((SECONDS + 60))
    while [ "$(dokumente)" -lt "$1" ]; do
      [ "$SECONDS" -lt "$ende" ] || e2e_fehler "$2: nach 60 s nicht im Spool"
      sleep 0.005
    done
  }
  # The till's CPU time in ticks (user + system, threads that ended included).
  cpu_ticks() {
    local felder
    read -r -a felder <<<"$(sed 's/^.*) //' "/proc/$E2E_PELDE_PID/stat")"
    echo $((felder[11] + felder[12]))
  }
  jetzt_us() {
    echo "${EPOCHREALTIME/./}"
  }

  senden() {
    local ziel t0 t1 c0 c1
    e2e_tisch_oeffnen 7
    e2e_ziffern 17
    e2e_taste KP_Enter
    e2e_ziffern 111
    e2e_taste KP_Enter
    e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu';" 2
    ziel=$(($(dokumente) + 2))
    c0=$(cpu_ticks)
    t0=$(jetzt_us)
    xdotool key t
    spool_bis "$ziel" "beide Bons"
    t1=$(jetzt_us)
    e2e_warte_abfrage frmRaum
    e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu';" 0
    # The kitchen ticket printed: its watch ends within a tick.
    e2e_warte "Warteschlange leer" e2e_auftraege_sind 0
    c1=$(cpu_ticks)
    echo "senden $(((t1 - t0) / 1000)) $((c1 - c0))" >&4
  }

  kasse() {
    local ziel t0 t1 t2 t3 fenster punkt
    e2e_tisch_oeffnen 12
    e2e_ziffern 17
    e2e_taste KP_Enter
    e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '12' AND TischDetails = 'Neu';" 1
    ziel=$(($(dokumente) + 1))
    t0=$(jetzt_us)
    xdotool key o
    local ende=$((SECONDS + 60))
    until fenster=$(xdotool search --onlyvisible --name '^TOTAL$' 2>/dev/null | tail -n 1) && [ -n "$fenster" ]; do
      [ "$SECONDS" -lt "$ende" ] || e2e_fehler "keine Kasse nach 60 s"
      sleep 0.005
    done
    t1=$(jetzt_us)
    spool_bis "$ziel" "Thekenbon vor der Kasse"
    e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = 'Zahlen';" 1
    punkt=$(e2e_kasse_punkt "$fenster" Peldenbon)
    # shellcheck disable=SC2086
    xdotool mousemove --sync $punkt
    ziel=$((ziel + 1))
    t2=$(jetzt_us)
    xdotool click 1
    spool_bis "$ziel" "Beleg"
    t3=$(jetzt_us)
    e2e_warte_fenster_weg '^TOTAL$'
    e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch IN ('12', 'Zahlen');" 0
    e2e_warte_abfrage frmRaum
    echo "kasse $(((t1 - t0) / 1000)) $(((t3 - t2) / 1000))" >&4
  }

  echo bereit >&4
  while read -r befehl <&3; do
    case $befehl in
      senden) senden ;;
      kasse) kasse ;;
      ende) break ;;
    esac
  done
  e2e_fertig
  exit 0
fi

# ------------------------------------------------------------------ the driver
ANZAHL=${1:-20}
BINS=("$(cd "${2:-$QUELLE/build-rel/bin}" && pwd)")
[ -z "${3:-}" ] || BINS+=("$(cd "$3" && pwd)")
for p in Xvfb xdotool xdpyinfo sqlcipher cupsd; do
  command -v "$p" >/dev/null || [ -x "/usr/sbin/$p" ] || { echo "$p fehlt" >&2; exit 2; }
done

ORDNER=$(mktemp -d "${TMPDIR:-/tmp}/pelde-bench-senden.XXXXXX")
PIDS=()
aufraeumen() {
  local i
  for i in "${!PIDS[@]}"; do
    { echo ende 1>&"${EIN[$i]}"; } 2>/dev/null || true
  done
  for i in "${!PIDS[@]}"; do
    wait "${PIDS[$i]}" 2>/dev/null || true
  done
  rm -rf "$ORDNER"
}
trap aufraeumen EXIT

EIN=() AUS=()
for i in "${!BINS[@]}"; do
  mkfifo "$ORDNER/ein$i" "$ORDNER/aus$i"
  bash "$0" --till "${BINS[$i]}" "$ORDNER/ein$i" "$ORDNER/aus$i" >"$ORDNER/till$i.log" 2>&1 &
  PIDS+=($!)
  exec {fd}<>"$ORDNER/ein$i"
  EIN+=("$fd")
  exec {fd}<>"$ORDNER/aus$i"
  AUS+=("$fd")
done

# antwort I: the next line of till I; stops the benchmark when that till has failed.
antwort() {
  local zeile
  while ! read -r -t 1 zeile <&"${AUS[$1]}"; do
    if ! kill -0 "${PIDS[$1]}" 2>/dev/null; then
      echo "${BINS[$1]}: die Kasse ist ausgefallen:" >&2
      tail -n 30 "$ORDNER/till$1.log" >&2
      exit 1
    fi
  done
  echo "$zeile"
}

for i in "${!BINS[@]}"; do
  [ "$(antwort "$i")" = bereit ] || exit 1
done

declare -A werte
for r in $(seq "$ANZAHL"); do
  reihe=("${!BINS[@]}")
  [ $((r % 2)) -eq 1 ] || mapfile -t reihe < <(printf '%s\n' "${reihe[@]}" | tac)
  for was in senden kasse; do
    for i in "${reihe[@]}"; do
      echo "$was" >&"${EIN[$i]}"
      read -r _ a b <<<"$(antwort "$i")"
      if [ "$was" = senden ]; then
        werte[$i,senden]+="$a "
        werte[$i,cpu]+="$b "
      else
        werte[$i,o]+="$a "
        werte[$i,abschluss]+="$b "
      fi
    done
  done
  printf 'Runde %d/%d\r' "$r" "$ANZAHL" >&2
done
echo >&2

# median and 90th percentile of the numbers given
lage() {
  printf '%s\n' "$@" | sort -n | awk '{ z[NR] = $1 } END { printf "%d %d", z[int((NR + 1) / 2)], z[int(NR * 0.9 + 0.5)] }'
}
summe() {
  local s=0 x
  for x in "$@"; do s=$((s + x)); done
  echo "$s"
}

declare -A median
echo "Uptime: $(uptime)"
for i in "${!BINS[@]}"; do
  echo "${BINS[$i]}:"
  for was in senden o abschluss; do
    # shellcheck disable=SC2086 # one value a word
    read -r m p <<<"$(lage ${werte[$i,$was]})"
    median[$i,$was]=$m
    case $was in
      senden) text='"t" bis beide Bons im Spool' ;;
      o) text='"o" bis zur Kasse' ;;
      abschluss) text='Peldenbon bis der Beleg im Spool ist' ;;
    esac
    printf '  %-38s Median %4d ms, 90 %% %4d ms\n' "$text:" "$m" "$p"
  done
  # shellcheck disable=SC2086
  cpu=$(summe ${werte[$i,cpu]})
  printf '  %-38s %d ms im Mittel\n' "CPU der Kasse je Senden:" $((cpu * 10 / ANZAHL))
done
if [ ${#BINS[@]} -eq 2 ]; then
  echo "Verhältnis der Mediane (erster / zweiter Build):"
  for was in senden o abschluss; do
    awk -v a="${median[0,$was]}" -v b="${median[1,$was]}" -v w="$was" 'BEGIN { printf "  %-10s %.2f x\n", w, (b > 0 ? a / b : 0) }'
  done
fi

# Sourced by every end-to-end test. CTest calls a test as
#   bash tests/e2e/NAME.sh BIN_FOLDER SOURCE_FOLDER
# The test runs the real programs in a temporary folder, stops at the first
# failed check with a clear message (and the step it was at) and exits non-zero.
# Artifacts (screenshots, printed documents, logs) stay in
# BUILD/e2e-artefakte/NAME/bestanden, .../uebersprungen (exit 77: the machine cannot
# show what the test checks) or .../fehlgeschlagen-DATE-TIME-PID.
# Whatever ends the test, the processes it started end with it (see e2e_aufraeumen
# and e2e_waechter); start background processes with e2e_starte only.
#
# Usual order: e2e_setup; e2e_xvfb; e2e_cups; e2e_einrichten; e2e_pelde;
# e2e_warte_fenster ...; e2e_taste / e2e_ziffern; e2e_sql / e2e_text; e2e_fertig.
#
# Keypad under Xvfb: `xdotool key KP_1` wraps the key in NumLock presses, so
# the program sees NumLock, then Key_1 with KeypadModifier and text "1".
# KP_Enter arrives as Key_Enter with KeypadModifier. With NumLock on, KP_Delete
# is the decimal key: send Delete for Delete. The keymap is US ("." decimal).

set -euo pipefail

if [ $# -lt 2 ]; then
  echo "Aufruf: $0 BIN-ORDNER QUELL-ORDNER" >&2
  exit 2
fi
E2E_BIN=$(cd "$1" && pwd)
E2E_QUELLE=$(cd "$2" && pwd)
E2E_NAME=$(basename "$0" .sh)
E2E_SKRIPT=$0
# Each run keeps its artifacts in a folder of its own; e2e_setup creates it.
E2E_ARTEFAKTE_WURZEL=$(dirname "$E2E_BIN")/e2e-artefakte/$E2E_NAME
E2E_ARTEFAKTE=$E2E_ARTEFAKTE_WURZEL/lauf-$(date +%Y%m%d-%H%M%S)-$$

# Codes of the test installation; a test may change them before e2e_einrichten.
E2E_MITARBEITER=Testkellner
E2E_PIN1=1111
E2E_PIN2=2222
E2E_MASTERCODE=12345678

E2E_WARTEZEIT=${E2E_WARTEZEIT:-60}     # seconds a wait helper waits at most by default on a quiet machine
# How many times slower than a quiet machine this one is just now: 1 plus the load average of the
# last minute per processor, measured at the start of every wait (E2E_LASTFAKTOR given from outside
# fixes it). Every wait helper here multiplies its limit by it (e2e_frist): a wait fails on a hang,
# not because the machine is busy. A step that waits for nothing of its own (a test program, the
# whole test) has its limit in CMakeLists.txt.
E2E_LASTFAKTOR_FEST=${E2E_LASTFAKTOR:-}
E2E_LASTFAKTOR=1
E2E_PROZESSOREN=$(nproc 2>/dev/null || echo 1)
E2E_TASTEN_PAUSE=${E2E_TASTEN_PAUSE:-120} # ms between typed keys
E2E_BILDSCHIRM=${E2E_BILDSCHIRM:-1024x768x24}
# Seconds the whole test may take (CTest sets it below its TIMEOUT): then it stops itself
# with its artifacts, before CTest kills it without a word. Empty: no limit (benchmarks).
E2E_GESAMTFRIST=${E2E_GESAMTFRIST:-}
E2E_STOPPFRIST=${E2E_STOPPFRIST:-5}    # seconds a started process has to end on SIGTERM

E2E_TMP=""          # temporary folder of this run
E2E_ORDNER=""       # the installation (program folder)
E2E_CUPS=""         # folder of the private cupsd, when started
E2E_DRUCKER=""      # its default queue
E2E_DRUCKORDNER=""  # print-to-folder target, when no cupsd runs
E2E_PELDE_PID=""
E2E_XVFB_PID=""
E2E_PIDS=()
E2E_WAECHTER_PID=""

# ---------------------------------------------------------------- reporting

# The place in the test script that is running: its lines, outermost first, and
# the helpers called from there.
e2e_stelle() {
  local i n=${#FUNCNAME[@]} zeile teile=()
  for ((i = n - 1; i >= 1; i--)); do
    [ "${FUNCNAME[i]}" = main ] && continue
    case ${FUNCNAME[i]} in e2e_fehler | e2e_stelle | e2e_aufraeumen | e2e_abbruch | e2e_scheitert | e2e_pelde_beendet) continue ;; esac
    if [ "${BASH_SOURCE[i + 1]:-}" = "$E2E_SKRIPT" ]; then
      zeile=$(sed -n "${BASH_LINENO[i]}{s/^[[:space:]]*//;p}" "$E2E_SKRIPT" 2>/dev/null)
      teile+=("$E2E_NAME.sh:${BASH_LINENO[i]}: $zeile")
    else
      teile+=("  in ${FUNCNAME[i]}")
    fi
  done
  [ ${#teile[@]} -gt 0 ] || return 0
  echo "Schritt:"
  printf '  %s\n' "${teile[@]}"
}

e2e_fehler() {
  {
    echo "FEHLER [$E2E_NAME]: $*"
    e2e_stelle
  } >&2
  [ -z "$E2E_TMP" ] || : >"$E2E_TMP/.gemeldet"
  # Inside "$(...)" an exit ends only the subshell: the test itself must stop too.
  if [ "$BASHPID" != "$$" ]; then
    kill -USR1 "$$" 2>/dev/null || true
  fi
  exit 1
}

e2e_ok() {
  echo "ok: $*"
}

# Ends a passed test; pelde, when started, must still run.
e2e_fertig() {
  e2e_pelde_lebt || e2e_pelde_beendet "bevor der Test endete"
  echo "$E2E_NAME: bestanden"
}

# ---------------------------------------------------------------- processes

# prozess_lebt, prozess_stoppen ...: the process helpers shared with cupsd.sh.
source "$E2E_QUELLE/tests/support/prozesse.sh"

# e2e_lebt PID: whether the process runs (a zombie has ended).
e2e_lebt() {
  prozess_lebt "$1"
}

# Kept for scripts: stops one started process and reaps it.
e2e_stoppe_pid() {
  prozess_stoppen "$1" "" "$E2E_STOPPFRIST" || true
  wait "$1" 2>/dev/null || true
}

# e2e_merke_pid PID: the process (and its group) is stopped when the test ends, however it ends.
e2e_merke_pid() {
  E2E_PIDS+=("$1")
  echo "$1 $(prozess_startzeit "$1")" >>"$E2E_TMP/.prozesse"
}

# Keeps the artifacts of the run: logs, documents, scheduler log; names the folder
# by the outcome. Used by the test itself and by its watchman.
e2e_artefakte_sichern() {
  local rc=$1 i=0 dok ziel
  mkdir -p "$E2E_ARTEFAKTE"
  if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
    while IFS= read -r dok; do
      i=$((i + 1))
      cp "$dok" "$E2E_ARTEFAKTE/$(printf 'dokument-%02d.pdf' "$i")" 2>/dev/null
    done < <(e2e_dokumente 2>/dev/null)
    cp "$E2E_TMP"/*.log "$E2E_ARTEFAKTE/" 2>/dev/null
    [ -z "$E2E_CUPS" ] || cp "$E2E_CUPS/log/error_log" "$E2E_ARTEFAKTE/cupsd-error_log" 2>/dev/null
  fi
  if [ "$rc" -eq 0 ] || [ "$rc" -eq 77 ]; then
    ziel=$E2E_ARTEFAKTE_WURZEL/bestanden
    [ "$rc" -eq 0 ] || ziel=$E2E_ARTEFAKTE_WURZEL/uebersprungen
    rm -rf "$ziel"
  else
    ziel=$E2E_ARTEFAKTE_WURZEL/fehlgeschlagen-${E2E_ARTEFAKTE##*/lauf-}
    # The newest ten failures of a test are kept.
    find "$E2E_ARTEFAKTE_WURZEL" -maxdepth 1 -name 'fehlgeschlagen-*' -printf '%T@ %p\n' 2>/dev/null |
      sort -rn | tail -n +10 | cut -d' ' -f2- | while IFS= read -r alt; do rm -rf "$alt"; done
  fi
  mv "$E2E_ARTEFAKTE" "$ziel" 2>/dev/null && E2E_ARTEFAKTE=$ziel
  return 0
}

# Stops what the test started (the newest first), then the scheduler.
e2e_alles_stoppen() {
  local i pid start
  if [ -f "$E2E_TMP/.prozesse" ]; then
    while read -r pid start; do
      prozess_stoppen "$pid" "$start" "$E2E_STOPPFRIST"
      wait "$pid" 2>/dev/null
    done < <(tac "$E2E_TMP/.prozesse")
  fi
  # Children a script added to E2E_PIDS itself.
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[$i]}
    grep -q "^$pid " "$E2E_TMP/.prozesse" 2>/dev/null || prozess_stoppen "$pid" "" "$E2E_STOPPFRIST"
    wait "$pid" 2>/dev/null
  done
  if [ -n "$E2E_CUPS" ] && [ -f "$E2E_CUPS/cupsd.pid" ]; then
    bash "$E2E_QUELLE/tests/support/cupsd.sh" stop "$E2E_CUPS" >&2
  fi
}

# The last lines of the logs that tell why a test failed.
e2e_logs_zeigen() {
  local datei
  for datei in "$E2E_TMP/pelde.log" "$E2E_TMP/einrichten.log" "$E2E_TMP/xvfb.log" "$E2E_CUPS/log/error_log"; do
    [ -s "$datei" ] || continue
    echo "--- ${datei#"$E2E_TMP/"} (Ende) ---"
    tail -n 25 "$datei"
  done
  return 0
}

# The watchman: a process of its own, outside the test's process tree, that ends the
# test after E2E_GESAMTFRIST seconds and, when the test was killed (CTest's timeout
# sends SIGKILL, which no trap sees), stops what it started and removes its folder.
e2e_waechter() {
  local shell=$1 ende=$((SECONDS + ${E2E_GESAMTFRIST:-0})) gemahnt=""
  [ -n "$E2E_GESAMTFRIST" ] || gemahnt=nie
  E2E_TMP=$2 E2E_ARTEFAKTE=$3
  E2E_PIDS=()
  E2E_CUPS=$E2E_TMP/cups
  [ -d "$E2E_CUPS" ] || E2E_CUPS=""
  E2E_DRUCKORDNER=$E2E_TMP/drucke
  while e2e_lebt "$shell"; do
    if [ -z "$gemahnt" ] && [ "$SECONDS" -ge "$ende" ]; then
      : >"$E2E_TMP/.frist"
      kill -TERM "$shell" 2>/dev/null
      gemahnt=1
    fi
    sleep 0.2
  done
  [ -d "$E2E_TMP" ] || exit 0
  [ -d "$E2E_TMP/cups" ] && E2E_CUPS=$E2E_TMP/cups
  {
    echo "Der Test wurde beendet, ohne aufzuräumen (SIGKILL, etwa durch CTests TIMEOUT)."
    e2e_alles_stoppen
  } >"$E2E_TMP/abgebrochen.log" 2>&1
  e2e_artefakte_sichern 1
  rm -rf "$E2E_TMP"
}

e2e_waechter_starten() {
  declare -f e2e_waechter e2e_lebt prozess_lebt prozessgruppe_lebt prozess_startzeit prozess_stoppen \
    prozess_laeuft_noch prozess_nachfahren e2e_alles_stoppen e2e_artefakte_sichern e2e_dokumente \
    >"$E2E_TMP/.waechter.sh"
  # shellcheck disable=SC2016 # expanded by the watchman's shell
  E2E_WAECHTER_PID=$(
    setsid bash -c 'source "$2/.waechter.sh"
      set +e
      E2E_ARTEFAKTE_WURZEL=$4 E2E_QUELLE=$5 E2E_GESAMTFRIST=$6 E2E_STOPPFRIST=$7
      e2e_waechter "$1" "$2" "$3"' pelde-e2e-waechter "$$" "$E2E_TMP" "$E2E_ARTEFAKTE" \
      "$E2E_ARTEFAKTE_WURZEL" "$E2E_QUELLE" "$E2E_GESAMTFRIST" "$E2E_STOPPFRIST" </dev/null >/dev/null 2>&1 &
    echo $!
  )
}

e2e_setup() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/pelde-e2e-$E2E_NAME.XXXXXX")
  # cupsd (user lp) must be able to pass through the folder.
  chmod 755 "$E2E_TMP"
  E2E_ORDNER=$E2E_TMP/pelde
  mkdir -p "$E2E_TMP/laufzeit" "$E2E_TMP/heim" "$E2E_TMP/cups-leer"
  chmod 700 "$E2E_TMP/laufzeit"
  : >"$E2E_TMP/.prozesse"
  export XDG_RUNTIME_DIR=$E2E_TMP/laufzeit
  # The till makes its queue the default in $HOME/.cups/lpoptions; the user's own
  # default printer must neither steer the test nor be changed by it.
  export HOME=$E2E_TMP/heim
  # Nor the user's print service, or a default printer named in the environment: without a
  # scheduler of its own (e2e_cups) the test has none.
  unset LPDEST PRINTER IPP_PORT $(compgen -e | grep '^CUPS_' || true)
  export CUPS_SERVER=$E2E_TMP/kein-druckdienst.sock CUPS_SERVERROOT=$E2E_TMP/cups-leer
  printf '%-63s\n%-63s\n' "" "" >"$E2E_TMP/uhr"
  mkdir -p "$E2E_ARTEFAKTE"
  trap e2e_aufraeumen EXIT
  trap 'e2e_scheitert "$LINENO" "$BASH_COMMAND"' ERR
  trap 'e2e_abbruch 1' USR1
  trap 'e2e_abbruch 129 SIGHUP' HUP
  trap 'e2e_abbruch 130 SIGINT' INT
  trap 'e2e_abbruch 143 SIGTERM' TERM
  e2e_waechter_starten
  for p in pelde pelde-einrichten; do
    [ -x "$E2E_BIN/$p" ] || e2e_fehler "$E2E_BIN/$p fehlt (nicht gebaut?)"
  done
}

# A command of the test script itself failed (set -e).
e2e_scheitert() {
  [ -e "$E2E_TMP/.gemeldet" ] && exit 1
  e2e_fehler "Zeile $1 scheitert: $2"
}

# e2e_abbruch RC [SIGNAL]: the test was stopped from outside or by a failure in a subshell.
e2e_abbruch() {
  trap - ERR USR1
  if [ -n "${2:-}" ]; then
    if [ -e "$E2E_TMP/.frist" ]; then
      echo "FEHLER [$E2E_NAME]: der Test dauert länger als ${E2E_GESAMTFRIST} s" >&2
    else
      echo "FEHLER [$E2E_NAME]: abgebrochen durch $2" >&2
    fi
    e2e_stelle >&2
    : >"$E2E_TMP/.gemeldet"
  fi
  exit "$1"
}

# e2e_starte NAME COMMAND...: runs COMMAND in the background, in a process group of
# its own, output in $E2E_TMP/NAME.log; the PID is in E2E_LETZTE_PID and is stopped
# (with its group) at the end.
e2e_starte() {
  local name=$1
  shift
  if declare -F "$1" >/dev/null; then
    # A shell function cannot have a session of its own: stopped by its number.
    "$@" >"$E2E_TMP/$name.log" 2>&1 &
  else
    setsid "$@" >"$E2E_TMP/$name.log" 2>&1 &
  fi
  E2E_LETZTE_PID=$!
  e2e_merke_pid "$E2E_LETZTE_PID"
}

e2e_aufraeumen() {
  local rc=$?
  set +e
  trap - EXIT INT TERM HUP ERR USR1
  # 77: skipped, as CTest is told; no failure to report.
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && [ -n "$E2E_TMP" ]; then
    [ -e "$E2E_TMP/.gemeldet" ] || {
      echo "FEHLER [$E2E_NAME]: Abbruch mit Status $rc"
      e2e_stelle
    } >&2
    if [ -n "$E2E_XVFB_PID" ] && e2e_lebt "$E2E_XVFB_PID"; then
      e2e_screenshot fehler >/dev/null 2>&1
      echo "--- Fenster von pelde: $(e2e_fenster | while read -r w; do printf '%s ' "$(xdotool getwindowname "$w")"; done)" >&2
    fi
    e2e_logs_zeigen >&2
  fi
  if [ -n "$E2E_TMP" ]; then
    e2e_alles_stoppen
    e2e_artefakte_sichern "$rc"
    rm -rf "$E2E_TMP"
  fi
  [ -z "$E2E_WAECHTER_PID" ] || kill -TERM "$E2E_WAECHTER_PID" 2>/dev/null
  if [ "$rc" -eq 77 ]; then
    echo "$E2E_NAME: übersprungen (Artefakte: $E2E_ARTEFAKTE)" >&2
  elif [ "$rc" -ne 0 ]; then
    echo "$E2E_NAME: fehlgeschlagen (Artefakte: $E2E_ARTEFAKTE)" >&2
  fi
  exit "$rc"
}

# ---------------------------------------------------------------- waiting

# e2e_last_messen: sets E2E_LASTFAKTOR from the load average (see above).
e2e_last_messen() {
  local last=0 rest
  if [ -n "$E2E_LASTFAKTOR_FEST" ]; then
    E2E_LASTFAKTOR=$E2E_LASTFAKTOR_FEST
    return 0
  fi
  read -r last rest </proc/loadavg 2>/dev/null || last=0
  last=${last%%.*}
  [[ $last =~ ^[0-9]+$ ]] || last=0
  E2E_LASTFAKTOR=$((1 + last / (E2E_PROZESSOREN > 0 ? E2E_PROZESSOREN : 1)))
}

# e2e_frist SECONDS: sets E2E_FRIST to the limit of a wait of SECONDS on a quiet machine, on this
# one now (measured once for each wait, so a poll stays cheap).
e2e_frist() {
  e2e_last_messen
  E2E_FRIST=$(($1 * E2E_LASTFAKTOR))
}

# How a wait's limit is named in its failure: "60 s" or "180 s (60 s × Last 3)".
e2e_frist_text() {
  if [ "$E2E_LASTFAKTOR" -gt 1 ]; then
    echo "$1 s ($(($1 / E2E_LASTFAKTOR)) s × Last $E2E_LASTFAKTOR)"
  else
    echo "$1 s"
  fi
}

# e2e_warte [-t SECONDS] DESCRIPTION COMMAND...: polls COMMAND until it
# succeeds; fails the test on timeout or when pelde has ended. The arguments
# are expanded once: a "$(...)" among them is not evaluated again on each
# poll (it would wait for a value it already has), so poll a function instead
# (as e2e_warte_fenster_weg and e2e_warte_auftraege do).
e2e_warte() {
  local frist=$E2E_WARTEZEIT
  if [ "$1" = "-t" ]; then
    frist=$2
    shift 2
  fi
  e2e_frist "$frist"
  frist=$E2E_FRIST
  local was=$1
  shift
  local beginn=$SECONDS ende=$((SECONDS + frist))
  while true; do
    if "$@" >/dev/null 2>&1; then
      e2e_knapp "$was" "$beginn" "$frist"
      return 0
    fi
    e2e_pelde_lebt || e2e_pelde_beendet "während auf '$was' gewartet wurde"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "Zeitüberschreitung ($(e2e_frist_text "$frist")) beim Warten auf: $was"
    sleep 0.1
  done
}

# e2e_knapp WHAT START LIMIT: notes a wait that took more than half its limit.
e2e_knapp() {
  local dauer=$((SECONDS - $2))
  [ $((dauer * 2)) -le "$3" ] || echo "knapp: '$1' nach $dauer von $3 s" >&2
  return 0
}

e2e_pelde_lebt() {
  [ -z "$E2E_PELDE_PID" ] || e2e_lebt "$E2E_PELDE_PID"
}

# ---------------------------------------------------------------- X display

# Starts Xvfb on a free display (the server picks it) and exports DISPLAY and
# XAUTHORITY. Only clients with the cookie of the run may connect. -noreset: without
# it the server starts anew whenever its last client leaves (after xdpyinfo, or a
# till that ended), and a client that connects just then is refused.
e2e_xvfb() {
  local nummer="$E2E_TMP/xvfb.display" anzeige=""
  export XAUTHORITY=$E2E_TMP/xauthority
  e2e_xauth_schreiben "$XAUTHORITY"
  : >"$nummer"
  setsid Xvfb -displayfd 3 -screen 0 "$E2E_BILDSCHIRM" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$nummer" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  e2e_merke_pid "$E2E_XVFB_PID"
  e2e_frist "$E2E_WARTEZEIT"
  local ende=$((SECONDS + E2E_FRIST))
  # The number is written with its line end once the server accepts connections.
  until [[ $anzeige =~ ^[0-9]+$'\n'$ ]]; do
    e2e_lebt "$E2E_XVFB_PID" || e2e_fehler "Xvfb startet nicht: $(tail -n 5 "$E2E_TMP/xvfb.log")"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "Xvfb meldet keine Anzeige"
    sleep 0.05
    anzeige=$(cat "$nummer"; echo x)
    anzeige=${anzeige%x}
  done
  anzeige=${anzeige%$'\n'}
  export DISPLAY=":$anzeige"
  e2e_warte "Socket der Anzeige $DISPLAY" test -S "/tmp/.X11-unix/X$anzeige"
  e2e_warte "Anzeige $DISPLAY antwortet" e2e_anzeige_antwortet
}

# e2e_xauth_schreiben FILE: an authority file with one fresh cookie for any display
# of this machine (family "wild", no display number).
e2e_xauth_schreiben() {
  local keks
  keks=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  [ ${#keks} -eq 32 ] || e2e_fehler "kein Zufall für den Anzeige-Schlüssel"
  (
    umask 077
    printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
    printf '%b' "$(sed 's/../\\x&/g' <<<"$keks")"
  ) >"$1"
}

e2e_anzeige_antwortet() {
  e2e_lebt "$E2E_XVFB_PID" || e2e_fehler "Xvfb ist beendet: $(tail -n 5 "$E2E_TMP/xvfb.log")"
  xdpyinfo >/dev/null 2>&1
}

# e2e_screenshot NAME: the whole screen as NAME.png among the artifacts. xwd walks the window tree
# and ends with BadWindow when a window closes meanwhile (a notice that lives for seconds): it is
# tried again, and a screen that cannot be taken is left out with a word, never failing the test.
e2e_screenshot() {
  local datei="$E2E_ARTEFAKTE/$1.png" versuch
  for versuch in 1 2 3 4 5; do
    if xwd -root -silent -display "$DISPLAY" >"$datei.xwd" 2>/dev/null &&
      xwdtopnm <"$datei.xwd" 2>/dev/null | pnmtopng >"$datei" 2>/dev/null; then
      rm -f "$datei.xwd"
      echo "$datei"
      return 0
    fi
  done
  rm -f "$datei.xwd" "$datei"
  echo "Bildschirmfoto $1 nicht aufgenommen (xwd scheitert $versuch Mal)" >&2
  echo "$datei"
}

# Visible windows of pelde whose title matches the regex (all when empty).
e2e_fenster() {
  local w
  for w in $(xdotool search --onlyvisible --class pelde 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) =~ ${1:-} ]] && echo "$w"
  done
  return 0
}

# e2e_warte_fenster [TITLE_REGEX] [SECONDS]: waits for a visible window of
# pelde (with a matching title) and prints its id (the newest of several); the id
# is also in E2E_FENSTER. A failure inside "$(e2e_warte_fenster ...)" stops the
# test all the same (e2e_fehler).
e2e_warte_fenster() {
  local titel=${1:-} frist
  e2e_frist "${2:-$E2E_WARTEZEIT}"
  frist=$E2E_FRIST
  local beginn=$SECONDS ende=$((SECONDS + frist)) fenster
  E2E_FENSTER=""
  while true; do
    fenster=$(e2e_fenster "$titel" | tail -n 1)
    if [ -n "$fenster" ]; then
      e2e_knapp "Fenster ${titel:-pelde}" "$beginn" "$frist"
      E2E_FENSTER=$fenster
      echo "$fenster"
      return 0
    fi
    e2e_pelde_lebt || e2e_pelde_beendet "bevor das Fenster '${titel:-pelde}' erschien"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "kein Fenster '${titel:-pelde}' nach $(e2e_frist_text "$frist")"
    sleep 0.1
  done
}

# e2e_warte_menue: waits for an open pop-up menu of pelde (an override-redirect
# window) and prints its id.
e2e_menue_offen() {
  local w
  for w in $(e2e_fenster); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

e2e_warte_menue() {
  e2e_warte "Kontextmenü" e2e_menue_offen
  e2e_menue_offen
}

e2e_kein_fenster() {
  [ -z "$(e2e_fenster "$1")" ]
}

# e2e_warte_fenster_weg TITLE_REGEX [SECONDS]: waits until no visible window
# of pelde has a matching title.
e2e_warte_fenster_weg() {
  e2e_warte -t "${2:-$E2E_WARTEZEIT}" "Fenster '$1' geschlossen" e2e_kein_fenster "$1"
}

# The topmost visible window of pelde (xwininfo lists the top first).
e2e_oberstes_fenster() {
  local sichtbar id
  sichtbar=" $(e2e_fenster | paste -sd' ') "
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    if [[ $sichtbar == *" $((id)) "* ]]; then
      echo "$((id))"
      return 0
    fi
  done
}

# e2e_fokus WINDOW: gives the window the keyboard focus. There is no window
# manager here: when a dialog closes, the focus falls back to the root window
# unless the program activates a window itself. The program may move the focus
# after the test did (it activates its windows as they open and close): the focus
# is asked for again until it is there.
e2e_fokus() {
  [ -n "$1" ] || e2e_fehler "e2e_fokus ohne Fenster"
  xdotool windowfocus "$1" 2>/dev/null || true
  e2e_warte "Fokus auf Fenster $1" e2e_hat_fokus "$1"
}

e2e_hat_fokus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowfocus "$1" 2>/dev/null
  return 1
}

# The screens that read the keyboard by polling (frmRaum: the room plan,
# frmTastenMenu2: the order screen) take only keys typed while their poller
# runs. pelde logs each switch (e2e_pelde turns the log on):
#   pelde.abfrage: Abfrage ein frmRaum
# e2e_abfrage_laeuft FORM: whether FORM's poller was last switched on.
e2e_abfrage_laeuft() {
  local letzte
  letzte=$(grep -E "Abfrage (ein|aus) $1\$" "$E2E_TMP/pelde.log" | tail -n 1)
  [[ $letzte == *"Abfrage ein $1" ]]
}

# e2e_warte_abfrage FORM: waits until FORM reads the keyboard.
e2e_warte_abfrage() {
  e2e_warte "Tastaturabfrage von $1" e2e_abfrage_laeuft "$1"
}

# pelde also logs each touch or key that would book and is ignored while a table
# is being sent:
#   pelde.buchung: Tisch wird gesendet: Artikeltaste ignoriert
# e2e_log_zeilen TEXT: how many lines of pelde's log hold TEXT (a fixed string).
e2e_log_zeilen() {
  grep -cF -- "$1" "$E2E_TMP/pelde.log" || true
}

e2e_log_mindestens() {
  [ "$(e2e_log_zeilen "$1")" -ge "$2" ]
}

# e2e_warte_log TEXT [N]: waits until pelde's log holds at least N lines with TEXT
# (default 1).
e2e_warte_log() {
  e2e_warte "Protokollzeile '$1'" e2e_log_mindestens "$1" "${2:-1}"
}

# e2e_taste KEY...: presses keys in order (xdotool names: KP_1, KP_Enter,
# KP_Multiply, Escape, Delete, x ...).
e2e_taste() {
  xdotool key --delay "$E2E_TASTEN_PAUSE" "$@"
}

# e2e_ziffern TEXT: types digits and * + - / on the numeric keypad.
e2e_ziffern() {
  local text=$1 i z tasten=()
  for ((i = 0; i < ${#text}; i++)); do
    z=${text:i:1}
    case $z in
      [0-9]) tasten+=("KP_$z") ;;
      '*') tasten+=(KP_Multiply) ;;
      '+') tasten+=(KP_Add) ;;
      '-') tasten+=(KP_Subtract) ;;
      '/') tasten+=(KP_Divide) ;;
      *) e2e_fehler "e2e_ziffern: '$z' liegt nicht auf dem Ziffernblock" ;;
    esac
  done
  e2e_taste "${tasten[@]}"
}

# e2e_tippe TEXT: types text with the main keyboard (US keymap).
e2e_tippe() {
  xdotool type --delay "$E2E_TASTEN_PAUSE" -- "$1"
}

# e2e_klick X Y: a left click at screen coordinates.
e2e_klick() {
  # A move with --sync to where the pointer already is waits for a motion that never comes.
  local X="" Y=""
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
  if [ "$X" = "$1" ] && [ "$Y" = "$2" ]; then
    xdotool click 1
  else
    xdotool mousemove --sync "$1" "$2" click 1
  fi
}

# Centre of a control of the checkout, computed from the dialog's own size the way
# the checkout lays itself out (unit: a seventieth of the main window's height,
# which is 0.8 of it the dialog's height; 15 twips a pixel).
# e2e_kasse_punkt WINDOW CONTROL (CONTROL: "<", "GUTSCHEIN" or "Peldenbon") -> "X Y" on the screen
e2e_kasse_punkt() {
  local x y b h
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p')"
  x=$X y=$Y b=$WIDTH h=$HEIGHT
  awk -v x="$x" -v y="$y" -v W="$b" -v H="$h" -v was="$2" 'BEGIN {
    u = H / 56; lw = W / 2 - 6 * u; G = 0.6 * H; rechts = W / 2 + 5 * u
    oben = u + 41 + G
    if (was == "<") {
      px = u + lw + 2 * u + 3.25 * u
      py = oben - G + G / 2 + 11 * u / 3 + 5 * u + 0.8 * u + 2.5 * u
    } else {
      fo = oben + 33 + u / 2; fh = H - (G + 41 + 33) - 2.5 * u; kb = (lw - 8 * u) / 4
      px = rechts + u + kb / 2; py = fo + fh / 2 + 0.2 * fh
      # The voucher option: at half the frame width, u below its top, 16 pixels high.
      if (was == "GUTSCHEIN") { px = rechts + lw / 2 + 20; py = fo + u + 8 }
    }
    printf "%d %d\n", x + px, y + py
  }'
}

e2e_kasse_klick() {
  local punkt
  punkt=$(e2e_kasse_punkt "$1" "$2")
  # shellcheck disable=SC2086
  e2e_klick $punkt
}

# ---------------------------------------------------------------- common steps

# e2e_anmeldung_bereit: waits for the sign-in dialog and gives it the focus.
e2e_anmeldung_bereit() {
  e2e_warte_fenster '^frmPin$' >/dev/null
  e2e_fokus "$E2E_FENSTER"
}

# e2e_anmelden: signs in at the sign-in dialog with the first code on the keypad
# and waits until the room plan reads the keyboard.
e2e_anmelden() {
  e2e_anmeldung_bereit
  e2e_ziffern "$E2E_PIN1"
  e2e_taste KP_Enter
  e2e_warte_fenster_weg '^frmPin$'
  e2e_warte_abfrage frmRaum
}

# e2e_tisch_oeffnen N: types a table number on the room plan and opens it; returns
# when the order screen reads the keyboard.
e2e_tisch_oeffnen() {
  e2e_warte_abfrage frmRaum
  e2e_warte_fenster '^Pelde-Central$' >/dev/null
  e2e_fokus "$E2E_FENSTER"
  e2e_ziffern "$1"
  e2e_taste KP_Enter
  e2e_warte_abfrage frmTastenMenu2
}

# e2e_pin2_bestaetigen: answers the second-code dialog with the second code.
e2e_pin2_bestaetigen() {
  e2e_warte_fenster '^Pin 2$' >/dev/null
  e2e_fokus "$E2E_FENSTER"
  e2e_tippe "$E2E_PIN2"
  e2e_taste Return
  e2e_warte_fenster_weg '^Pin 2$'
}

# e2e_verwaltung: opens the administration links (heading "Verwaltung" at 1024x768).
e2e_verwaltung() {
  e2e_klick 974 715
  e2e_pin2_bestaetigen
}

# e2e_neues_gericht PLU NAME PRICE VAT: on the menu page with a group selected, "Neues Gericht"
# from the dish list's menu (the right mouse button), its first four fields typed in order, then
# "Speichern" and the question answered with Yes; waits until the dialog is gone.
e2e_neues_gericht() {
  xdotool mousemove --sync 600 300 click 3
  e2e_warte_menue >/dev/null
  e2e_screenshot gerichtmenue >/dev/null
  e2e_taste Down Return
  e2e_fokus "$(e2e_warte_fenster '^Gericht$')"
  e2e_tippe "$1"
  e2e_taste Tab
  e2e_tippe "$2"
  e2e_taste Tab
  e2e_tippe "$3"
  e2e_taste Tab
  e2e_tippe "$4"
  e2e_screenshot gerichtdialog >/dev/null
  # Tab to "Speichern", press it, answer "Möchten Sie die neuen Daten Speichern?" with Yes.
  e2e_taste Tab space
  e2e_fokus "$(e2e_warte_fenster '^Pelde$')"
  e2e_screenshot frage >/dev/null
  e2e_taste Return
  e2e_warte_fenster_weg '^Gericht$'
}

# ---------------------------------------------------------------- printing

# Starts the private cupsd; its default queue then keeps every document.
e2e_cups() {
  E2E_CUPS=$E2E_TMP/cups
  mkdir -p "$E2E_CUPS"
  local ausgabe
  ausgabe=$(CUPSD_BESITZER="" bash "$E2E_QUELLE/tests/support/cupsd.sh" start "$E2E_CUPS") ||
    e2e_fehler "cupsd startet nicht: $ausgabe"
  eval "$ausgabe"
  E2E_DRUCKER=$(lpstat -d 2>/dev/null | sed -n 's/^.*: *//p')
  [ -n "$E2E_DRUCKER" ] || e2e_fehler "der private cupsd hat keinen Standarddrucker"
}

# Lists the printed documents, one path a line, in job order.
e2e_dokumente() {
  if [ -n "$E2E_CUPS" ]; then
    find "$E2E_CUPS/spool" -maxdepth 1 -name 'd*-*' -type f 2>/dev/null | sort -V
  elif [ -n "$E2E_DRUCKORDNER" ]; then
    find "$E2E_DRUCKORDNER" -maxdepth 1 -name '*.pdf' -type f 2>/dev/null | sort -V
  fi
}

e2e_anzahl_dokumente() {
  e2e_dokumente | wc -l
}

e2e_dokument_komplett() {
  local datei
  datei=$(e2e_dokumente | sed -n "${1}p")
  [ -n "$datei" ] && tail -c 64 "$datei" | grep -q '%%EOF'
}

# e2e_warte_dokumente N [SECONDS]: waits until N documents are printed completely.
e2e_warte_dokumente() {
  local frist=${2:-$E2E_WARTEZEIT}
  e2e_warte -t "$frist" "$1 gedruckte Dokumente (beim Beginn des Wartens $(e2e_anzahl_dokumente))" e2e_dokument_komplett "$1"
}

# e2e_auftraege: how many jobs wait in the private cupsd's default queue.
e2e_auftraege() {
  lpstat -o "$E2E_DRUCKER" | wc -l
}

e2e_auftraege_sind() {
  [ "$(e2e_auftraege)" = "$1" ]
}

# e2e_warte_auftraege N: waits until N jobs wait in the queue.
e2e_warte_auftraege() {
  e2e_warte "$1 Aufträge in der Warteschlange" e2e_auftraege_sind "$1"
}

# e2e_text N: the text of the Nth printed document (pdftotext, layout kept).
e2e_text() {
  local datei
  datei=$(e2e_dokumente | sed -n "${1}p")
  [ -n "$datei" ] || e2e_fehler "es gibt kein Dokument Nr. $1 (nur $(e2e_anzahl_dokumente))"
  pdftotext -layout "$datei" -
}

# ---------------------------------------------------------------- installation

# e2e_ini_wert KEY: a value of the installation's Pelde.ini.
e2e_ini_wert() {
  local wert
  wert=$(sed -n "s/^$1=//p" "$E2E_ORDNER/Pelde.ini" | head -n 1)
  wert=${wert%$'\r'}
  if [[ $wert == \"*\" ]]; then
    wert=${wert#\"}
    wert=${wert%\"}
  fi
  printf '%s' "$wert"
}

# e2e_einrichten [OPTION...]: a fresh installation in $E2E_ORDNER with the test
# codes; documents go to the private cupsd when it runs, else to PDF files.
e2e_einrichten() {
  local drucker=()
  if [ -n "$E2E_DRUCKER" ]; then
    drucker=(--belegdrucker "$E2E_DRUCKER")
  else
    E2E_DRUCKORDNER=$E2E_TMP/drucke
    mkdir -p "$E2E_DRUCKORDNER"
    drucker=(--druckordner "$E2E_DRUCKORDNER")
  fi
  "$E2E_BIN/pelde-einrichten" "$E2E_ORDNER" --mitarbeiter "$E2E_MITARBEITER" \
    --pin1 "$E2E_PIN1" --pin2 "$E2E_PIN2" --mastercode "$E2E_MASTERCODE" \
    "${drucker[@]}" "$@" >"$E2E_TMP/einrichten.log" 2>&1 ||
    e2e_fehler "pelde-einrichten scheitert: $(tail -n 5 "$E2E_TMP/einrichten.log")"
}

# e2e_sql SQL: runs SQL on the installation's database with the sqlcipher CLI;
# rows as lines, fields separated by "|". The key goes in through stdin only.
e2e_sql() {
  local passwort
  passwort=$(e2e_ini_wert DatenbankPasswort)
  [ -n "$passwort" ] || e2e_fehler "Pelde.ini hat kein DatenbankPasswort"
  {
    printf '.output /dev/null\n'
    printf "PRAGMA key = '%s';\n" "${passwort//\'/\'\'}"
    printf 'PRAGMA cipher_page_size = 4096;\n'
    printf '.output stdout\n.timeout 5000\n.headers off\n.mode list\n.separator |\n'
    printf '%s\n' "$1"
  } | sqlcipher -batch -bail "$E2E_ORDNER/asql.db"
}

# e2e_warte_sql SQL EXPECTED [SECONDS]: polls until SQL gives EXPECTED.
e2e_warte_sql() {
  local frist
  e2e_frist "${3:-$E2E_WARTEZEIT}"
  frist=$E2E_FRIST
  local beginn=$SECONDS ende=$((SECONDS + frist)) ist
  while true; do
    ist=$(e2e_sql "$1" 2>&1) || true
    if [ "$ist" = "$2" ]; then
      e2e_knapp "$1" "$beginn" "$frist"
      return 0
    fi
    e2e_pelde_lebt || e2e_pelde_beendet "als $1 '$ist' statt '$2' ergab"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "nach $(e2e_frist_text "$frist") ergibt $1"$'\n'"  erwartet: '$2'"$'\n'"  erhalten: '$ist'"
    sleep 0.2
  done
}

# ---------------------------------------------------------------- the till

# Starts pelde from the installation folder, on the Xvfb display.
# Asks a window to close as a window manager's close button does.
e2e_fenster_schliessen() {
  python3 "$E2E_QUELLE/tests/support/fenster_schliessen.py" "$1"
}

e2e_pelde() {
  [ -n "${DISPLAY:-}" ] || e2e_fehler "e2e_pelde braucht e2e_xvfb"
  # The full path puts the run's folder (pelde-e2e-...) into the command line.
  local start=("$E2E_ORDNER/pelde")
  # Its clock is the test's to hold (e2e_uhr_anhalten_bei).
  local uhr=()
  [ ! -f "$E2E_BIN/libpelde_testuhr.so" ] ||
    uhr=(env LD_PRELOAD="$E2E_BIN/libpelde_testuhr.so" PELDE_TESTUHR="$E2E_TMP/uhr")
  (cd "$E2E_ORDNER" && QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="pelde.abfrage.debug=true;pelde.buchung.debug=true;pelde.meldung.debug=true" \
    exec setsid "${uhr[@]}" "${start[@]}") >"$E2E_TMP/pelde.log" 2>&1 &
  E2E_PELDE_PID=$!
  e2e_merke_pid "$E2E_PELDE_PID"
}

# e2e_pelde_beendet WHILE: fails the test because pelde ended while WHILE, with the
# reason when the log names one.
e2e_pelde_beendet() {
  local grund=""
  if grep -q "could not connect to display" "$E2E_TMP/pelde.log" 2>/dev/null; then
    grund=$'\n'"  pelde erreicht die Anzeige $DISPLAY nicht; Xvfb "
    if e2e_lebt "$E2E_XVFB_PID"; then grund+="läuft"; else grund+="ist beendet"; fi
    if xdpyinfo >/dev/null 2>&1; then grund+=", die Anzeige antwortet"; else grund+=", die Anzeige antwortet nicht"; fi
  fi
  e2e_fehler "pelde ist beendet, $1$grund"
}

# e2e_warte_ende PID [SECONDS]: waits until the process (a child of this shell)
# ends by itself; its exit code is then in E2E_RC.
e2e_warte_ende() {
  local pid=$1 frist
  e2e_frist "${2:-$E2E_WARTEZEIT}"
  frist=$E2E_FRIST
  local ende=$((SECONDS + frist))
  while e2e_lebt "$pid"; do
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "pelde läuft nach $(e2e_frist_text "$frist") noch"
    sleep 0.1
  done
  E2E_RC=0
  wait "$pid" || E2E_RC=$?
}

# e2e_pelde_signal SIGNAL: sends pelde the signal (-TERM, -KILL ...) and reaps it, as a
# shutdown or a crash would end it.
e2e_pelde_signal() {
  kill "$1" "$E2E_PELDE_PID"
  wait "$E2E_PELDE_PID" 2>/dev/null || true
  E2E_PELDE_PID=""
}

# e2e_warte_pelde_ende [SECONDS]: waits until pelde ends by itself; its exit
# code is then in E2E_PELDE_RC.
e2e_warte_pelde_ende() {
  e2e_warte_ende "$E2E_PELDE_PID" "${1:-$E2E_WARTEZEIT}"
  E2E_PELDE_RC=$E2E_RC
  E2E_PELDE_PID=""
}

# ---------------------------------------------------------------- assertions

# e2e_gleich EXPECTED ACTUAL [WHAT]
e2e_gleich() {
  [ "$1" = "$2" ] || e2e_fehler "${3:-Wert}"$'\n'"  erwartet: '$1'"$'\n'"  erhalten: '$2'"
}

# e2e_enthaelt TEXT PART [WHAT]
e2e_enthaelt() {
  [[ $1 == *"$2"* ]] || e2e_fehler "${3:-Text} enthält '$2' nicht:"$'\n'"$1"
}

# e2e_enthaelt_nicht TEXT PART [WHAT]
e2e_enthaelt_nicht() {
  [[ $1 != *"$2"* ]] || e2e_fehler "${3:-Text} enthält '$2'"
}

# e2e_pruefe WHAT COMMAND...: COMMAND must succeed.
e2e_pruefe() {
  local was=$1
  shift
  "$@" || e2e_fehler "$was"
}

# ---------------------------------------------------------------- scheduler restarts

# e2e_cups_anhalten: stops the private cupsd; its queue, its jobs and their
# documents stay in its folder.
e2e_cups_anhalten() {
  bash "$E2E_QUELLE/tests/support/cupsd.sh" stop "$E2E_CUPS" >/dev/null 2>&1
  e2e_pruefe "cupsd läuft nach dem Anhalten noch" test ! -e "$E2E_CUPS/cupsd.pid"
}

# e2e_cups_fortsetzen: starts the private cupsd again on the same folder; its
# queue is enabled again, so the jobs kept there print.
e2e_cups_fortsetzen() {
  local ausgabe
  ausgabe=$(CUPSD_BESITZER="" bash "$E2E_QUELLE/tests/support/cupsd.sh" start "$E2E_CUPS") ||
    e2e_fehler "cupsd startet nicht wieder: $ausgabe"
}

# e2e_im_fenster WINDOW DX DY: a left click at an offset inside a window.
e2e_im_fenster() {
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
  e2e_klick $((X + $2)) $((Y + $3))
}

# e2e_im_fenster_unten WINDOW DX DY: a left click DX in from a window's right edge and DY up from
# its bottom edge (a dialog's row of buttons).
e2e_im_fenster_unten() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  e2e_klick $((X + WIDTH - $2)) $((Y + HEIGHT - $3))
}

# e2e_keine_erledigten: the scheduler's history of the test's queue is empty (purged).
e2e_keine_erledigten() {
  [ -z "$(lpstat -W completed -o "$E2E_DRUCKER")" ]
}

# e2e_protokoll_hat TEXT1 TEXT2: whether one line of pelde's log holds both texts.
e2e_protokoll_hat() {
  grep -F -- "$1" "$E2E_TMP/pelde.log" | grep -qF -- "$2"
}

# e2e_demo_angemeldet: the usual start of a test: its folder, Xvfb, a private cupsd, a
# fresh demo installation and the till, signed in with the first code.
e2e_demo_angemeldet() {
  e2e_setup
  e2e_xvfb
  e2e_cups
  e2e_einrichten --demo
  e2e_pelde
  e2e_anmelden
}

# e2e_kasse_abgewiesen TABLE: a beer (17, counter) and a dish (113, kitchen) booked on TABLE, the
# queue refusing, then "T&OTAL": the checkout opens (its window id in E2E_KASSE) with both lines on
# the bill, still new, and the kitchen ticket is told as not printed.
e2e_kasse_abgewiesen() {
  e2e_tisch_oeffnen "$1"
  e2e_ziffern 17
  e2e_taste KP_Enter
  e2e_ziffern 113
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1' AND TischDetails = 'Neu';" 2
  cupsreject "$E2E_DRUCKER"
  e2e_taste o
  E2E_KASSE=$(e2e_warte_fenster '^TOTAL$')
  e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ')
                 FROM (SELECT * FROM OffeneTische WHERE Tisch = 'Zahlen' ORDER BY ID);" "17:Neu 113:Neu"
  e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch $1 (Gastraum) wurde nicht gedruckt" \
    "bleibt offen und wird gedruckt, sobald Tisch $1 (Gastraum) wieder gesendet wird: 1x Käsespätzle"
}

# e2e_kasse_oeffnen TABLE PLUS: opens TABLE's checkout and waits until its lines stand on
# "Zahlen" (PLUS: their PLUs in the order booked, "30" or "17 110"); the checkout's window
# id is in E2E_KASSE.
e2e_kasse_oeffnen() {
  e2e_tisch_oeffnen "$1"
  e2e_taste o
  E2E_KASSE=$(e2e_warte_fenster '^TOTAL$')
  e2e_warte_sql "SELECT group_concat(PLU, ' ') FROM (SELECT PLU FROM OffeneTische WHERE Tisch = 'Zahlen' ORDER BY ID);" "$2"
}

# e2e_toeten_bei FUNCTION [PASSES]: attaches gdb to the till, which kills it (SIGKILL) when the
# till calls FUNCTION (of a shared library) for the PASSES+1th time from now on. Returns once the
# breakpoint is set; keys typed meanwhile wait in the display's queue. A machine without gdb, or
# that allows no tracing, skips the test. gdb's process id is in E2E_GDB_PID.
e2e_toeten_bei() {
  e2e_gdb_bei "$1" "${2:-0}" -ex "kill"
}

# e2e_gdb_bei FUNCTION PASSES GDB-ARGS...: attaches gdb to the till, stops it when it calls
# FUNCTION for the PASSES+1th time from now on and then runs GDB-ARGS (-ex "kill", ...). Returns
# once the breakpoint is set; skips the test where gdb or tracing is missing.
e2e_gdb_bei() {
  local funktion=$1 mal=$2
  shift 2
  e2e_gdb_starten -ex "set breakpoint pending on" -ex "break $funktion" -ex "ignore 1 $mal" -ex "continue" "$@"
}

# e2e_gdb_starten GDB-ARGS...: gdb attached to the till in batch mode with GDB-ARGS; returns once
# its first breakpoint is set, skipping the test where gdb or tracing is missing.
e2e_gdb_starten() {
  command -v gdb >/dev/null || { echo "gdb fehlt" >&2; exit 77; }
  gdb -p "$E2E_PELDE_PID" -batch "$@" </dev/null >"$E2E_TMP/gdb.log" 2>&1 &
  E2E_GDB_PID=$!
  e2e_merke_pid "$E2E_GDB_PID"
  e2e_warte "gdb an der Kasse" e2e_gdb_bereit
  if ! e2e_gdb_gesetzt; then
    cat "$E2E_TMP/gdb.log" >&2
    exit 77
  fi
}

# e2e_druckdienst_anhalten_bei FUNCTION [PASSES]: attaches gdb to the till, which stops the
# private cupsd (SIGSTOP) when the till calls FUNCTION for the PASSES+1th time from now on, and
# then lets the till go on. Returns once the breakpoint is set; skips the test like
# e2e_toeten_bei. gdb's process id is in E2E_GDB_PID.
e2e_druckdienst_anhalten_bei() {
  cat >"$E2E_TMP/anhalten.gdb" <<GDB
set breakpoint pending on
break $1
ignore 1 ${2:-0}
commands 1
  shell kill -STOP $(cat "$E2E_CUPS/cupsd.pid")
  detach
  quit
end
continue
GDB
  e2e_gdb_starten -x "$E2E_TMP/anhalten.gdb"
}

# ---------------------------------------------------------------- the till's clock

# The till runs with a clock the test holds (tests/support/uhr/Testuhr.cpp): its timers, the
# bound of a send and its waiting notice stand while the test looks at a waiting state, however
# slow the machine, and go on without a jump.
E2E_UHR_NUMMER=0

# e2e_uhr_zeile COMMAND: the next command to the till's clock, in the file's form, into
# $E2E_TMP/uhr-befehl (not in a subshell: the number counts on).
e2e_uhr_zeile() {
  E2E_UHR_NUMMER=$((E2E_UHR_NUMMER + 1))
  printf '%-63s\n' "$E2E_UHR_NUMMER $1" >"$E2E_TMP/uhr-befehl"
}

e2e_uhr_befehl() {
  e2e_uhr_zeile "$1"
  dd if="$E2E_TMP/uhr-befehl" of="$E2E_TMP/uhr" bs=64 count=1 conv=notrunc status=none
}

# e2e_uhr_anhalten_bei FUNCTION MS: attaches gdb to the till; when the till first calls FUNCTION
# from now on (Drucker::Sendefrist::Sendefrist: the key of a send), its clock is told to stand MS
# ms of its own time later, and the till goes on. Returns once the breakpoint is set; skips the
# test like e2e_toeten_bei. Wait for the standing clock with e2e_warte_uhr_steht.
e2e_uhr_anhalten_bei() {
  [ -f "$E2E_BIN/libpelde_testuhr.so" ] || e2e_fehler "libpelde_testuhr.so fehlt (nicht gebaut?)"
  e2e_uhr_zeile "halt $2"
  cp "$E2E_TMP/uhr-befehl" "$E2E_TMP/uhr-gdb"
  cat >"$E2E_TMP/uhr.gdb" <<GDB
set breakpoint pending on
break $1
commands 1
  shell dd if="$E2E_TMP/uhr-gdb" of="$E2E_TMP/uhr" bs=64 count=1 conv=notrunc status=none
  detach
  quit
end
continue
GDB
  e2e_gdb_starten -x "$E2E_TMP/uhr.gdb"
}

# e2e_hinweis_kommt: after an entry typed with the clock told to stand at a notice's coming up
# (e2e_uhr_anhalten_bei Lesefrist::Lesefrist 0): waits for the notice and the standing clock and
# gives the notice the focus, so what is typed next falls into its first half second. Its window
# id is in E2E_MELDUNG.
e2e_hinweis_kommt() {
  E2E_MELDUNG=$(e2e_warte_fenster '^Pelde$')
  e2e_warte_uhr_steht
  e2e_fokus "$E2E_MELDUNG"
}

e2e_uhr_steht() {
  sed -n 2p "$E2E_TMP/uhr" | grep -q "^steht $E2E_UHR_NUMMER "
}

# e2e_warte_uhr_steht: waits until the till's clock stands as told.
e2e_warte_uhr_steht() {
  e2e_warte "die Uhr der Kasse steht" e2e_uhr_steht
}

# e2e_uhr_halt MS: the till's clock (going on if it stands) stands again MS ms of its time from
# now: room for the till to answer what the test did, still short of a bound.
e2e_uhr_halt() {
  e2e_uhr_befehl "halt $1"
}

# e2e_uhr_weiter: the till's clock goes on from where it stands.
e2e_uhr_weiter() {
  e2e_uhr_befehl weiter
}

e2e_gdb_gesetzt() {
  grep -qE '^Breakpoint 1 (at |\(.*\) pending)' "$E2E_TMP/gdb.log"
}

e2e_gdb_bereit() {
  e2e_gdb_gesetzt || ! e2e_lebt "$E2E_GDB_PID"
}

# e2e_warte_getoetet: waits until gdb has killed the till, and for gdb's end.
e2e_warte_getoetet() {
  e2e_warte_ende "$E2E_PELDE_PID"
  E2E_PELDE_PID=""
  e2e_warte_ende "$E2E_GDB_PID"
}

# e2e_senden_angehalten TABLE: a drink (17) for the counter and a dish (111)
# for the kitchen on TABLE, the queue stopped, then sent with "t": the till
# waits for the counter ticket.
e2e_senden_angehalten() {
  e2e_tisch_oeffnen "$1"
  e2e_ziffern 17
  e2e_taste KP_Enter
  e2e_ziffern 111
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 2
  cupsdisable "$E2E_DRUCKER"
  e2e_taste t
}

# ---------------------------------------------------------------- the database file

# e2e_ballast PAGES: a table of about PAGES pages at the end of the installation's file, which no
# booking touches (for the check to read, or to damage).
e2e_ballast() {
  e2e_sql "CREATE TABLE Ballast (b BLOB);
           WITH RECURSIVE z(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM z WHERE i < $1)
           INSERT INTO Ballast SELECT randomblob(3500) FROM z;"
}

# e2e_protokoll RULE...: turns on further log categories of pelde (e.g. pelde.datenbank.info=true)
# for the tills started afterwards.
e2e_protokoll() {
  printf '[Rules]\n' >"$E2E_TMP/protokoll.ini"
  printf '%s\n' "$@" >>"$E2E_TMP/protokoll.ini"
  export QT_LOGGING_CONF=$E2E_TMP/protokoll.ini
}

# ---------------------------------------------------------------- documents and notices

# e2e_dokumente_mit TEXT...: how many printed documents hold every TEXT.
e2e_dokumente_mit() {
  local datei text t n=0 alle
  while IFS= read -r datei; do
    text=$(pdftotext -layout "$datei" - 2>/dev/null) || continue
    alle=1
    for t in "$@"; do
      [[ $text == *"$t"* ]] || { alle=0; break; }
    done
    n=$((n + alle))
  done < <(e2e_dokumente)
  echo "$n"
}

# e2e_druckfehler_ok: waits for the red print notice and answers its OK.
e2e_druckfehler_ok() {
  local hinweis WINDOW X Y WIDTH HEIGHT SCREEN
  hinweis=$(e2e_warte_fenster '^Druckfehler$')
  eval "$(xdotool getwindowgeometry --shell "$hinweis")"
  e2e_klick $((X + WIDTH / 2)) $((Y + HEIGHT - 34))
  e2e_warte_fenster_weg '^Druckfehler$'
}

# e2e_signal_bei FUNCTION SIGNAL: attaches gdb to the till, which sends the till SIGNAL (TERM,
# KILL ...) when it first calls FUNCTION from now on (Drucker::zustand: two seconds into a wait
# for a ticket): the till ends at that point however slow the machine. Returns once the breakpoint
# is set; skips the test like e2e_toeten_bei. gdb's process id is in E2E_GDB_PID.
e2e_signal_bei() {
  if [ "$2" = KILL ]; then
    e2e_gdb_bei "$1" 0 -ex "kill"
  else
    e2e_gdb_bei "$1" 0 -ex "signal SIG$2"
  fi
}

# Sourced by every end-to-end test. CTest calls a test as
#   bash tests/e2e/NAME.sh BIN_FOLDER SOURCE_FOLDER
# The test runs the real programs in a temporary folder, stops at the first
# failed check with a clear message and exits non-zero. Artifacts (screenshots,
# printed documents, logs) stay in BUILD/e2e-artefakte/NAME/.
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
E2E_ARTEFAKTE=$(dirname "$E2E_BIN")/e2e-artefakte/$E2E_NAME

# Codes of the test installation; a test may change them before e2e_einrichten.
E2E_MITARBEITER=Testkellner
E2E_PIN1=1111
E2E_PIN2=2222
E2E_MASTERCODE=12345678

E2E_WARTEZEIT=${E2E_WARTEZEIT:-20}     # seconds a wait helper waits by default
E2E_TASTEN_PAUSE=${E2E_TASTEN_PAUSE:-120} # ms between typed keys
E2E_BILDSCHIRM=${E2E_BILDSCHIRM:-1024x768x24}

E2E_TMP=""          # temporary folder of this run
E2E_ORDNER=""       # the installation (program folder)
E2E_CUPS=""         # folder of the private cupsd, when started
E2E_DRUCKER=""      # its default queue
E2E_DRUCKORDNER=""  # print-to-folder target, when no cupsd runs
E2E_PELDE_PID=""
E2E_XVFB_PID=""
E2E_PIDS=()

# ---------------------------------------------------------------- reporting

e2e_fehler() {
  echo "FEHLER [$E2E_NAME]: $*" >&2
  exit 1
}

e2e_ok() {
  echo "ok: $*"
}

# Ends a passed test; pelde, when started, must still run.
e2e_fertig() {
  e2e_pelde_lebt || e2e_fehler "pelde ist unerwartet beendet"
  echo "$E2E_NAME: bestanden"
}

# ---------------------------------------------------------------- processes

e2e_setup() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/pelde-e2e-$E2E_NAME.XXXXXX")
  # cupsd (user lp) must be able to pass through the folder.
  chmod 755 "$E2E_TMP"
  E2E_ORDNER=$E2E_TMP/pelde
  mkdir -p "$E2E_TMP/laufzeit" "$E2E_TMP/heim"
  chmod 700 "$E2E_TMP/laufzeit"
  export XDG_RUNTIME_DIR=$E2E_TMP/laufzeit
  # The till makes its queue the default in $HOME/.cups/lpoptions; the user's own
  # default printer must neither steer the test nor be changed by it.
  export HOME=$E2E_TMP/heim
  rm -rf "$E2E_ARTEFAKTE"
  mkdir -p "$E2E_ARTEFAKTE"
  trap e2e_aufraeumen EXIT
  trap 'echo "FEHLER [$E2E_NAME]: Zeile $LINENO scheitert: $BASH_COMMAND" >&2' ERR
  trap 'exit 130' INT
  trap 'exit 143' TERM
  for p in pelde pelde-einrichten; do
    [ -x "$E2E_BIN/$p" ] || e2e_fehler "$E2E_BIN/$p fehlt (nicht gebaut?)"
  done
}

# e2e_starte NAME COMMAND...: runs COMMAND in the background, output in
# $E2E_TMP/NAME.log; the PID is in E2E_LETZTE_PID and is stopped at the end.
e2e_starte() {
  local name=$1
  shift
  "$@" >"$E2E_TMP/$name.log" 2>&1 &
  E2E_LETZTE_PID=$!
  E2E_PIDS+=("$E2E_LETZTE_PID")
}

e2e_stoppe_pid() {
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for i in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

e2e_aufraeumen() {
  local rc=$? i
  set +e
  trap - EXIT INT TERM ERR
  if [ "$rc" -ne 0 ]; then
    [ -n "$E2E_XVFB_PID" ] && e2e_screenshot fehler >/dev/null 2>&1
    if [ -n "$E2E_PELDE_PID" ] && [ -s "$E2E_TMP/pelde.log" ]; then
      echo "--- Ausgabe von pelde (Ende) ---" >&2
      tail -n 30 "$E2E_TMP/pelde.log" >&2
    fi
  fi
  if [ -n "$E2E_TMP" ]; then
    i=0
    while IFS= read -r dok; do
      i=$((i + 1))
      cp "$dok" "$E2E_ARTEFAKTE/$(printf 'dokument-%02d.pdf' "$i")"
    done < <(e2e_dokumente 2>/dev/null)
  fi
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    e2e_stoppe_pid "${E2E_PIDS[$i]}"
  done
  if [ -n "$E2E_CUPS" ]; then
    bash "$E2E_QUELLE/tests/support/cupsd.sh" stop "$E2E_CUPS" >/dev/null 2>&1
    cp "$E2E_CUPS/log/error_log" "$E2E_ARTEFAKTE/cupsd-error_log" 2>/dev/null
  fi
  if [ -n "$E2E_TMP" ]; then
    cp "$E2E_TMP"/*.log "$E2E_ARTEFAKTE/" 2>/dev/null
    rm -rf "$E2E_TMP"
  fi
  [ "$rc" -eq 0 ] || echo "$E2E_NAME: fehlgeschlagen (Artefakte: $E2E_ARTEFAKTE)" >&2
  exit "$rc"
}

# ---------------------------------------------------------------- waiting

# e2e_warte [-t SECONDS] DESCRIPTION COMMAND...: polls COMMAND until it
# succeeds; fails the test on timeout or when pelde has ended. The arguments
# are expanded once: a "$(...)" among them is not evaluated again on each
# poll, so poll a function instead (as e2e_warte_fenster_weg does).
e2e_warte() {
  local frist=$E2E_WARTEZEIT
  if [ "$1" = "-t" ]; then
    frist=$2
    shift 2
  fi
  local was=$1
  shift
  local ende=$((SECONDS + frist))
  while true; do
    if "$@" >/dev/null 2>&1; then
      return 0
    fi
    e2e_pelde_lebt || e2e_fehler "pelde ist beendet, während auf '$was' gewartet wurde"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "Zeitüberschreitung (${frist} s) beim Warten auf: $was"
    sleep 0.1
  done
}

e2e_pelde_lebt() {
  [ -z "$E2E_PELDE_PID" ] || kill -0 "$E2E_PELDE_PID" 2>/dev/null
}

# ---------------------------------------------------------------- X display

# Starts Xvfb on a free display (the server picks it) and exports DISPLAY.
e2e_xvfb() {
  local nummer="$E2E_TMP/xvfb.display"
  : >"$nummer"
  Xvfb -displayfd 3 -screen 0 "$E2E_BILDSCHIRM" -nolisten tcp 3>"$nummer" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  E2E_PIDS+=("$E2E_XVFB_PID")
  local ende=$((SECONDS + E2E_WARTEZEIT))
  until [ -n "$(head -n 1 "$nummer")" ]; do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fehler "Xvfb startet nicht: $(tail -n 5 "$E2E_TMP/xvfb.log")"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "Xvfb meldet keine Anzeige"
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$nummer")"
  e2e_warte "Anzeige $DISPLAY" xdpyinfo
}

# e2e_screenshot NAME: the whole screen as NAME.png among the artifacts.
e2e_screenshot() {
  local datei="$E2E_ARTEFAKTE/$1.png"
  xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null | pnmtopng >"$datei" 2>/dev/null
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
# pelde (with a matching title) and prints its id (the newest of several).
e2e_warte_fenster() {
  local titel=${1:-} frist=${2:-$E2E_WARTEZEIT}
  local ende=$((SECONDS + frist)) fenster
  while true; do
    fenster=$(e2e_fenster "$titel" | tail -n 1)
    if [ -n "$fenster" ]; then
      echo "$fenster"
      return 0
    fi
    e2e_pelde_lebt || e2e_fehler "pelde ist beendet, bevor das Fenster '${titel:-pelde}' erschien"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "kein Fenster '${titel:-pelde}' nach ${frist} s"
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
# unless the program activates a window itself.
e2e_fokus() {
  xdotool windowfocus "$1"
  e2e_warte "Fokus auf Fenster $1" test "$(xdotool getwindowfocus)" = "$1"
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
  xdotool mousemove --sync "$1" "$2" click 1
}

# Centre of a control of the checkout, computed from the dialog's own size the way
# the checkout lays itself out (unit: a seventieth of the main window's height,
# which is 0.8 of it the dialog's height; 15 twips a pixel).
# e2e_kasse_punkt WINDOW CONTROL (CONTROL: "<" or "Peldenbon") -> "X Y" on the screen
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

# e2e_anmelden: signs in at the sign-in dialog with the first code on the keypad
# and waits until the room plan reads the keyboard.
e2e_anmelden() {
  e2e_fokus "$(e2e_warte_fenster '^frmPin$')"
  e2e_ziffern "$E2E_PIN1"
  e2e_taste KP_Enter
  e2e_warte_fenster_weg '^frmPin$'
  e2e_warte_abfrage frmRaum
}

# e2e_tisch_oeffnen N: types a table number on the room plan and opens it; returns
# when the order screen reads the keyboard.
e2e_tisch_oeffnen() {
  e2e_warte_abfrage frmRaum
  e2e_fokus "$(e2e_warte_fenster '^Pelde-Central$')"
  e2e_ziffern "$1"
  e2e_taste KP_Enter
  e2e_warte_abfrage frmTastenMenu2
}

# e2e_pin2_bestaetigen: answers the second-code dialog with the second code.
e2e_pin2_bestaetigen() {
  e2e_fokus "$(e2e_warte_fenster '^Pin 2$')"
  e2e_tippe "$E2E_PIN2"
  e2e_taste Return
  e2e_warte_fenster_weg '^Pin 2$'
}

# e2e_verwaltung: opens the administration links (heading "Verwaltung" at 1024x768).
e2e_verwaltung() {
  e2e_klick 974 715
  e2e_pin2_bestaetigen
}

# ---------------------------------------------------------------- printing

# Starts the private cupsd; its default queue then keeps every document.
e2e_cups() {
  E2E_CUPS=$E2E_TMP/cups
  mkdir -p "$E2E_CUPS"
  local ausgabe
  ausgabe=$(bash "$E2E_QUELLE/tests/support/cupsd.sh" start "$E2E_CUPS") ||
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
  e2e_warte -t "$frist" "$1 gedruckte Dokumente (bisher $(e2e_anzahl_dokumente))" e2e_dokument_komplett "$1"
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
  local frist=${3:-$E2E_WARTEZEIT}
  local ende=$((SECONDS + frist)) ist
  while true; do
    ist=$(e2e_sql "$1" 2>&1) || true
    [ "$ist" = "$2" ] && return 0
    e2e_pelde_lebt || e2e_fehler "pelde ist beendet; $1 ergibt '$ist' statt '$2'"
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "nach ${frist} s ergibt $1"$'\n'"  erwartet: '$2'"$'\n'"  erhalten: '$ist'"
    sleep 0.2
  done
}

# ---------------------------------------------------------------- the till

# Starts pelde from the installation folder, on the Xvfb display.
e2e_pelde() {
  [ -n "${DISPLAY:-}" ] || e2e_fehler "e2e_pelde braucht e2e_xvfb"
  (cd "$E2E_ORDNER" && QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="pelde.abfrage.debug=true;pelde.buchung.debug=true" exec ./pelde) \
    >"$E2E_TMP/pelde.log" 2>&1 &
  E2E_PELDE_PID=$!
  E2E_PIDS+=("$E2E_PELDE_PID")
}

# e2e_warte_ende PID [SECONDS]: waits until the process (a child of this shell)
# ends by itself; its exit code is then in E2E_RC.
e2e_warte_ende() {
  local pid=$1 frist=${2:-$E2E_WARTEZEIT}
  local ende=$((SECONDS + frist))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$ende" ] || e2e_fehler "pelde läuft nach ${frist} s noch"
    sleep 0.1
  done
  E2E_RC=0
  wait "$pid" || E2E_RC=$?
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
  ausgabe=$(bash "$E2E_QUELLE/tests/support/cupsd.sh" start "$E2E_CUPS") ||
    e2e_fehler "cupsd startet nicht wieder: $ausgabe"
}

# e2e_protokoll_hat TEXT1 TEXT2: whether one line of pelde's log holds both texts.
e2e_protokoll_hat() {
  grep -F -- "$1" "$E2E_TMP/pelde.log" | grep -qF -- "$2"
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

# The arguments the shell benchmarks share: COUNT BIN_FOLDER DATABASE_FOLDER. Sourced after
# QUELLE is set; `bench_argumente DEFAULT_COUNT "$@"` sets ANZAHL, BIN and DATENBANK (empty
# without a database folder, else its path once asql.db and Pelde.ini are there).
bench_argumente() {
  local vorgabe=$1
  shift
  ANZAHL=${1:-$vorgabe}
  BIN=$(cd "${2:-$QUELLE/build-rel/bin}" && pwd)
  DATENBANK=""
  if [ -n "${3:-}" ]; then
    DATENBANK=$(cd "$3" && pwd)
    for d in asql.db Pelde.ini; do
      [ -f "$DATENBANK/$d" ] || { echo "$DATENBANK/$d fehlt" >&2; exit 2; }
    done
  fi
}

# After lib.sh: the tools the shell benchmarks drive, a demo installation under Xvfb and, with a
# database folder, its asql.db and Pelde.ini in place of the demo's (a copy carries no mark of a
# clean close).
bench_einrichten() {
  local p
  for p in Xvfb xdotool xdpyinfo sqlcipher; do
    command -v "$p" >/dev/null || { echo "$p fehlt" >&2; exit 2; }
  done
  e2e_setup
  e2e_xvfb
  e2e_einrichten --demo
  if [ -n "$DATENBANK" ]; then
    rm -f "$E2E_ORDNER/asql.db" "$E2E_ORDNER/asql.db-wal" "$E2E_ORDNER/asql.db-shm" "$E2E_ORDNER/asql.db-geprueft"
    cp "$DATENBANK/asql.db" "$DATENBANK/Pelde.ini" "$E2E_ORDNER/"
  fi
}

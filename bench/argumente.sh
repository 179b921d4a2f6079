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

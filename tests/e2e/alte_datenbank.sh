#!/usr/bin/env bash
# First start on the database of a build before the report index and the day sums: a window of
# its own shows each stage while the schema is brought up to date, and the till reaches the
# sign-in with the schema of a fresh installation and the day sums of the lines there are. The
# next start shows no such window.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten
frisch=$(e2e_sql "SELECT type, name, sql FROM sqlite_master ORDER BY type, name; PRAGMA user_version;")

# What the older build left: no version number, no report index, no day sums.
e2e_sql "SELECT 'DROP TRIGGER ' || name || ';' FROM sqlite_master WHERE type = 'trigger';" >"$E2E_TMP/alt.sql"
cat >>"$E2E_TMP/alt.sql" <<'SQL'
DROP INDEX idx_RechnungDetails_Bericht;
DROP INDEX idx_Stornos_Bericht;
DROP INDEX idx_Rechnungsuebersicht_Liste;
DROP TABLE BerichtTage;
DROP TABLE BerichtTageVeraltet;
PRAGMA user_version = 0;
INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES
  ('Anna', 'Speisen', '2,50', '2026-12-13'), ('Anna', 'Speisen', '1,00', '2026-12-13');
SQL
e2e_sql "$(cat "$E2E_TMP/alt.sql")"
e2e_gleich 0 "$(e2e_sql "PRAGMA user_version;")" "Version der alten Datei"

printf '[Rules]\npelde.start.info=true\n' >"$E2E_TMP/protokoll.ini"
export QT_LOGGING_CONF=$E2E_TMP/protokoll.ini
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_pruefe "Fenster der Einrichtung gezeigt" e2e_log_mindestens "Einrichtungsanzeige gezeigt" 1
e2e_pruefe "Prüfung als Stufe" e2e_log_mindestens "Die Datenbank wird geprüft" 1
for n in 3 4 5 6; do
  e2e_pruefe "Schritt $n als Stufe" e2e_log_mindestens "Schritt $n von " 1
done
e2e_pruefe "Einrichtung beendet" e2e_log_mindestens "Einrichtung beendet" 1
e2e_gleich "$frisch" "$(e2e_sql "SELECT type, name, sql FROM sqlite_master ORDER BY type, name; PRAGMA user_version;")" \
  "Schema nach dem ersten Start"
e2e_gleich "2026-12-13|Anna|Speisen|350" "$(e2e_sql "SELECT Datum, Kellner, IDWG, Cent FROM BerichtTage;")" "Tagessummen"
e2e_anmelden

# A start with nothing to do shows no window.
kill -TERM "$E2E_PELDE_PID"
e2e_warte_pelde_ende
rm -f "$E2E_ORDNER/pelde.lock"
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_gleich 0 "$(e2e_log_zeilen "Einrichtung")" "Einrichtung beim zweiten Start"

# A till that died leaves no mark of a clean end: the next start checks the file whole, with
# its window, before the sign-in; the one after a clean end (SIGTERM) does not.
kill -KILL "$E2E_PELDE_PID"
e2e_warte_pelde_ende
rm -f "$E2E_ORDNER/pelde.lock"
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_pruefe "Prüfung nach dem Absturz" e2e_log_mindestens "Die Datenbank wird geprüft" 1
e2e_gleich 0 "$(e2e_log_zeilen "Schritt ")" "keine Schritte nach dem Absturz"
e2e_anmelden
kill -TERM "$E2E_PELDE_PID"
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Ende durch SIGTERM"
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_gleich 0 "$(e2e_log_zeilen "Einrichtung")" "Einrichtung nach sauberem Ende"
e2e_fertig

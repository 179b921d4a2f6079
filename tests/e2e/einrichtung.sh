#!/usr/bin/env bash
# A fresh installation: an encrypted database with its tables and a first
# employee who may do everything, a settings file only its owner reads, and
# no second installation over the first.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_einrichten

db=$E2E_ORDNER/asql.db
ini=$E2E_ORDNER/Pelde.ini

e2e_pruefe "asql.db fehlt" test -s "$db"
[ "$(head -c 15 "$db")" != "SQLite format 3" ] || e2e_fehler "asql.db ist nicht verschlüsselt"
e2e_gleich 600 "$(stat -c %a "$ini")" "Dateirechte von Pelde.ini"
e2e_enthaelt_nicht "$(cat "$ini")" "$E2E_MASTERCODE" "Pelde.ini (Mastercode im Klartext)"
e2e_enthaelt_nicht "$(cat "$E2E_TMP/einrichten.log")" "$(e2e_ini_wert DatenbankPasswort)" "Ausgabe von pelde-einrichten (Datenbankpasswort)"
e2e_enthaelt "$(cat "$E2E_TMP/einrichten.log")" "$E2E_MITARBEITER" "Ausgabe von pelde-einrichten"
e2e_pruefe "pelde fehlt im Programmordner" test -x "$E2E_ORDNER/pelde"
for ordner in image icons Cursors Logos; do
  e2e_pruefe "Ordner $ordner fehlt im Programmordner" test -d "$E2E_ORDNER/$ordner"
done
e2e_ok "Dateien"

# Opens with the password from Pelde.ini, and only with it.
pruefung=$(e2e_sql "PRAGMA quick_check;")
e2e_gleich ok "$pruefung" "PRAGMA quick_check"
falsch=$( { printf "PRAGMA key = 'falsch';\n"; printf 'SELECT count(*) FROM sqlite_master;\n'; } |
  sqlcipher -batch -bail "$db" 2>&1 || true)
e2e_enthaelt "$falsch" "not a database" "Zugriff mit falschem Passwort"

tabellen=$(e2e_sql "SELECT name FROM sqlite_master WHERE type = 'table';")
for t in OffeneTische StornosTemporaer Stornos RechnungDetails Rechnungsuebersicht \
  Artikelgruppe Warengruppe WarengruppeTasten ArtikelTasten Kellner Stationen \
  TabellePicTisch Verwaltung Berichte AktuellesBericht; do
  grep -qx "$t" <<<"$tabellen" || e2e_fehler "Tabelle $t fehlt"
done
e2e_gleich "Gastraum Biergarten" "$(e2e_sql "SELECT Station FROM Stationen ORDER BY rowid;" | paste -sd' ')" "Stationen"
e2e_ok "Tabellen"

# The staff table: ID, Status, the text columns, 33 rights, then one column per station.
rechte="PELDENSPERRE Stornieren PositionenUmbuchen FremdeTische RabatteVergeben
OffeneTischeLoeschen Abkassieren OhnePeldenbonKassieren Rechnungen MENUSPERRE
Sytemkonfiguration RechnungsUebersicht SeineRechnungenAnsehen AlleRechnungenAnsehen
RechnungenZahlartAendern RechnungenKorrigieren PeldenberichtDrucken
StationsberichtDrucken KellnerberichtDrucken SeinKellnerberichtDrucken
AlleKellnerberichteDrucken VERWALTUNGSPERRE StationVerwaltung MitarbeiterVerwaltung
AndereMitarbeiterSperren StationAktivierenDeaktivieren
MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten
MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten MitarbeiterVerwaltungUneingeschrenkt
SpeisekarteVerwaltung DirektwahlVerwaltung KreditkartenVerwaltung FreieBerichteVerwaltung"
erwartet="ID Status Mitarbeiter Nachname Vorname Straße Ort Land Telefon Mobil Email Pin1 Pin2 AdminKey $(echo $rechte) Gastraum Biergarten"
spalten=$(e2e_sql "PRAGMA table_info(Kellner);" | cut -d'|' -f2 | paste -sd' ')
e2e_gleich "$erwartet" "$spalten" "Spalten von Kellner"

e2e_gleich "1" "$(e2e_sql "SELECT count(*) FROM Kellner;")" "Anzahl der Mitarbeiter"
e2e_gleich "$E2E_MITARBEITER|aktiviert" "$(e2e_sql "SELECT Mitarbeiter, Status FROM Kellner;")" "erster Mitarbeiter"
for spalte in Pin1 Pin2; do
  wert=$(e2e_sql "SELECT $spalte FROM Kellner;")
  [[ $wert =~ ^[0-9a-f]{64}$ ]] || e2e_fehler "$spalte ist nicht als Hash gespeichert: '$wert'"
done
# Every right and station, but none of the three locks.
soll=() abfrage=()
for r in $rechte Gastraum Biergarten; do
  case $r in
    PELDENSPERRE | MENUSPERRE | VERWALTUNGSPERRE) soll+=("$r=0") ;;
    *) soll+=("$r=1") ;;
  esac
  abfrage+=("'$r=' || ($r <> 0)")
done
ist=$(e2e_sql "SELECT $(IFS=,; echo "${abfrage[*]}") FROM Kellner;" | tr '|' ' ')
e2e_gleich "${soll[*]}" "$ist" "Rechte und Stationen des ersten Mitarbeiters"
e2e_ok "erster Mitarbeiter"

# A second run refuses and touches neither file.
vorher=$(md5sum "$db" "$ini")
if "$E2E_BIN/pelde-einrichten" "$E2E_ORDNER" --mitarbeiter Zweiter --pin1 3333 --pin2 4444 \
  --mastercode 87654321 --druckordner "$E2E_DRUCKORDNER" >"$E2E_TMP/zweiter-lauf.log" 2>&1; then
  e2e_fehler "pelde-einrichten überschreibt eine bestehende Installation"
fi
e2e_gleich "$vorher" "$(md5sum "$db" "$ini")" "Dateien nach dem zweiten Lauf"
e2e_gleich "$E2E_MITARBEITER" "$(e2e_sql "SELECT Mitarbeiter FROM Kellner;")" "Mitarbeiter nach dem zweiten Lauf"
e2e_ok "zweiter Lauf abgelehnt"

# Another installation gets its own secrets; --demo brings a menu and keys.
erstes_passwort=$(e2e_ini_wert DatenbankPasswort)
erster_schluessel=$(e2e_ini_wert CodeSchluessel)
E2E_ORDNER=$E2E_TMP/demo
e2e_einrichten --demo
[ "$(e2e_ini_wert DatenbankPasswort)" != "$erstes_passwort" ] || e2e_fehler "zwei Installationen mit demselben Datenbankpasswort"
[ "$(e2e_ini_wert CodeSchluessel)" != "$erster_schluessel" ] || e2e_fehler "zwei Installationen mit demselben CodeSchluessel"
for t in Artikelgruppe Warengruppe WarengruppeTasten ArtikelTasten; do
  [ "$(e2e_sql "SELECT count(*) FROM $t;")" -gt 0 ] || e2e_fehler "Demo-Installation: $t ist leer"
done
e2e_ok "Demo-Installation"

# Killed just before Pelde.ini moved into a folder that existed, then a backup put back as the
# README's Backup section says: the next run keeps it, and what the broken run brought in (the
# till, the pictures), names them and refuses; the till then starts on the backup.
[ "$(uname -m)" = x86_64 ] || { echo "der Halt beim Umbenennen kennt nur x86-64" >&2; exit 77; }
command -v gdb >/dev/null || { echo "gdb fehlt" >&2; exit 77; }
sicherung=$E2E_TMP/sicherung
mkdir -p "$sicherung"
cp "$E2E_TMP/pelde/asql.db" "$E2E_TMP/pelde/Pelde.ini" "$sicherung/"
ziel=$E2E_TMP/umzug
mkdir -p "$ziel/image"
printf 'eigener Raumplan' >"$ziel/image/raum.png"
# renameat2(olddirfd, oldpath, newdirfd, newpath, flags): newpath is the fourth argument, in rcx.
gdb -nx -batch -ex "set breakpoint pending on" -ex "set startup-with-shell off" \
  -ex "break renameat2 if \$_streq((char *) \$rcx, \"$ziel/Pelde.ini\")" -ex run -ex kill \
  --args "$E2E_BIN/pelde-einrichten" "$ziel" --pin1 5555 --pin2 6666 --druckordner "$E2E_DRUCKORDNER" \
  </dev/null >"$E2E_TMP/umzug-gdb.log" 2>&1 || true
if ! grep -q "^Breakpoint 1, " "$E2E_TMP/umzug-gdb.log"; then
  grep -q ptrace "$E2E_TMP/umzug-gdb.log" && { echo "gdb darf hier keinen Prozess verfolgen" >&2; exit 77; }
  e2e_fehler "pelde-einrichten hielt nicht vor dem Einzug von Pelde.ini: $(tail -n 5 "$E2E_TMP/umzug-gdb.log")"
fi
e2e_pruefe "asql.db ist vor Pelde.ini nicht eingezogen" test -s "$ziel/asql.db"
e2e_pruefe "Pelde.ini ist schon eingezogen" test ! -e "$ziel/Pelde.ini"
cp "$sicherung/asql.db" "$sicherung/Pelde.ini" "$ziel/"
if "$E2E_BIN/pelde-einrichten" "$ziel" >"$E2E_TMP/umzug.log" 2>&1; then
  e2e_fehler "pelde-einrichten richtet über einer zurückgelegten Sicherung ein"
fi
meldung=$(cat "$E2E_TMP/umzug.log")
for text in "nicht hineingebracht" asql.db pelde icons; do
  e2e_enthaelt "$meldung" "$text" "Meldung zur zurückgelegten Sicherung"
done
e2e_enthaelt_nicht "$meldung" "entfernen Sie" "Meldung zur zurückgelegten Sicherung"
e2e_gleich "$(md5sum <"$sicherung/asql.db") $(md5sum <"$sicherung/Pelde.ini")" \
  "$(md5sum <"$ziel/asql.db") $(md5sum <"$ziel/Pelde.ini")" "zurückgelegte Sicherung"
e2e_gleich "eigener Raumplan" "$(cat "$ziel/image/raum.png")" "eigener Raumplan"
e2e_pruefe "pelde fehlt nach dem zweiten Lauf" test -x "$ziel/pelde"
e2e_pruefe "der versteckte Bauordner bleibt" test ! -e "$E2E_TMP/.umzug.pelde-einrichtung"
E2E_ORDNER=$ziel
e2e_gleich "$E2E_MITARBEITER" "$(e2e_sql "SELECT Mitarbeiter FROM Kellner;")" "Mitarbeiter der Sicherung"
e2e_xvfb
e2e_pelde
e2e_anmelden
e2e_ok "zurückgelegte Sicherung behalten, die Kasse startet darauf"

# Killed at its first write: its lock file is made but still empty, as a power cut may leave it.
# The next run takes the lock over, says so, and installs.
ziel=$E2E_TMP/sperre
sperre=$E2E_TMP/.sperre.pelde-einrichtung/.sperre
# The lock is made, then locked, then written: the first flock finds it empty.
gdb -nx -batch -ex "set breakpoint pending on" -ex "set startup-with-shell off" \
  -ex "break flock" -ex run -ex kill \
  --args "$E2E_BIN/pelde-einrichten" "$ziel" --druckordner "$E2E_DRUCKORDNER" \
  </dev/null >"$E2E_TMP/sperre-gdb.log" 2>&1 || true
grep -q "^Breakpoint 1, " "$E2E_TMP/sperre-gdb.log" ||
  e2e_fehler "pelde-einrichten hielt nicht beim Sperren: $(tail -n 5 "$E2E_TMP/sperre-gdb.log")"
e2e_pruefe "die Sperrdatei fehlt nach dem Abbruch" test -e "$sperre"
e2e_gleich 0 "$(stat -c %s "$sperre")" "Größe der Sperrdatei nach dem Abbruch"
e2e_pruefe "der Programmordner ist schon da" test ! -e "$ziel"
"$E2E_BIN/pelde-einrichten" "$ziel" --mitarbeiter "$E2E_MITARBEITER" --druckordner "$E2E_DRUCKORDNER" \
  >"$E2E_TMP/sperre.log" 2>&1 || e2e_fehler "pelde-einrichten nach dem Abbruch: $(tail -n 5 "$E2E_TMP/sperre.log")"
meldung=$(cat "$E2E_TMP/sperre.log")
e2e_enthaelt "$meldung" "Die Sperre $sperre einer abgebrochenen Einrichtung hielt kein laufender Prozess mehr; sie wurde aufgehoben." \
  "Ausgabe nach dem Abbruch"
e2e_enthaelt "$meldung" "Programmordner eingerichtet: $ziel" "Ausgabe nach dem Abbruch"
e2e_pruefe "der versteckte Bauordner bleibt" test ! -e "$E2E_TMP/.sperre.pelde-einrichtung"
E2E_ORDNER=$ziel
e2e_gleich "$E2E_MITARBEITER" "$(e2e_sql "SELECT Mitarbeiter FROM Kellner;")" "Mitarbeiter nach dem Abbruch"
e2e_ok "leere Sperre eines abgebrochenen Laufs übernommen"

e2e_fertig

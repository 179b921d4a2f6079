#!/usr/bin/env bash
# A till that booked a line is killed, so its log holds the line; then a page of the file is
# damaged on the disk. The next start checks the file whole, says that it is damaged and that the
# till ends without writing to it, and keeps its word: the file and its log stay as they were,
# byte for byte, also after the message is answered.
source "$(dirname "$0")/lib.sh"

e2e_setup
e2e_xvfb
e2e_einrichten --demo
# Pages that no booking touches, at the end of the file.
e2e_ballast 50
e2e_protokoll pelde.datenbank.info=true

e2e_pelde
e2e_anmelden
e2e_tisch_oeffnen 7
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '7';" 1
e2e_pelde_signal -KILL
datei=$E2E_ORDNER/asql.db
e2e_pruefe "die gebuchte Zeile steht im Log" test -s "$datei-wal"

# A page of the ballast, which the log does not hold.
groesse=$(stat -c %s "$datei")
printf 'ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ' | dd of="$datei" bs=1 seek=$((groesse - 2 * 4096 + 200)) conv=notrunc status=none
vorher=$(md5sum <"$datei")
log_vorher=$(md5sum <"$datei-wal")

e2e_pelde
meldung=$(e2e_warte_fenster '^Fehler$' 120)
e2e_pruefe "Befund im Protokoll" e2e_log_mindestens "Prüfung beendet nach" 1
e2e_pruefe "beschädigt im Protokoll" e2e_log_mindestens ": beschädigt" 1
e2e_gleich 0 "$(e2e_fenster '^frmPin$' | wc -l)" "Anmeldedialog trotz Schaden"
e2e_gleich "$vorher" "$(md5sum <"$datei")" "Datei vor der Antwort"
e2e_gleich "$log_vorher" "$(md5sum <"$datei-wal")" "Log vor der Antwort"
e2e_fokus "$meldung"
e2e_taste Return
e2e_warte_pelde_ende
e2e_gleich 1 "$E2E_PELDE_RC" "Exit-Code"
e2e_gleich "$vorher" "$(md5sum <"$datei")" "Datei nach dem Ende"
e2e_gleich "$log_vorher" "$(md5sum <"$datei-wal")" "Log nach dem Ende"
e2e_fertig

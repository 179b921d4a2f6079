#!/usr/bin/env bash
# However often the till starts, the print service holds at most one subscription of it (to the
# jobs' end events): a run renews the one a killed run left instead of making another, a clean
# close through the MENU cancels it, and one kept by a close while a ticket is still open is
# renewed by the next start, which learns from it that the ticket printed. The service keeps no
# history here, so a ticket's end is known from the renewed subscription's events alone; the
# subscriptions of another program and of another till stay as they are.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
export CUPSD_VERLAUF=No
e2e_cups
e2e_einrichten --demo

# The scheduler is reached through its socket; ipptool takes it as the URI's host.
ABO_URI="ipp://$(printf '%s' "$CUPS_SERVER" | sed 's:/:%2F:g')/"
cat >"$E2E_TMP/abos.test" <<'EOF'
{
  NAME "Abonnements"
  OPERATION Get-Subscriptions
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  STATUS successful-ok
  STATUS client-error-not-found
  DISPLAY notify-subscription-id
}
EOF
# Another program's subscription (no mark) and one of another till (a mark of its own), neither
# to the jobs' ends: only the till's own can tell a job's end.
cat >"$E2E_TMP/fremd.test" <<'EOF'
{
  NAME "Fremdes Abonnement"
  OPERATION Create-Printer-Subscriptions
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  GROUP subscription-attributes-tag
  ATTR keyword notify-events printer-state-changed
  ATTR keyword notify-pull-method ippget
  ATTR integer notify-lease-duration 86400
  STATUS successful-ok
  DISPLAY notify-subscription-id
}
{
  NAME "Abonnement einer anderen Kasse"
  OPERATION Create-Printer-Subscriptions
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  GROUP subscription-attributes-tag
  ATTR keyword notify-events printer-state-changed
  ATTR keyword notify-pull-method ippget
  ATTR integer notify-lease-duration 86400
  ATTR octetString notify-user-data "pelde:00000000000000000000000000000000"
  STATUS successful-ok
  DISPLAY notify-subscription-id
}
EOF

# Every subscription the service holds, one id a line.
abos() {
  ipptool -c "$ABO_URI" "$E2E_TMP/abos.test" | tail -n +2 | sort -n
}
FREMD=$(ipptool -c "$ABO_URI" "$E2E_TMP/fremd.test" | grep -E '^[0-9]+$' | sort -n | paste -sd ' ')
[ "$(wc -w <<<"$FREMD")" = 2 ] || e2e_fehler "fremde Abonnements nicht angelegt: '$FREMD'"

# The till's own: every subscription but the two above.
eigene() {
  local id
  for id in $(abos); do
    [[ " $FREMD " == *" $id "* ]] || printf '%s ' "$id"
  done
}

fremde_bleiben() {
  e2e_gleich "$FREMD" "$(abos | grep -xE "$(tr ' ' '|' <<<"$FREMD")" | paste -sd ' ')" "Abonnements der anderen"
}

# senden TABLE PLU: the dish or drink booked on TABLE and sent with "t"; returns once the till is
# back on the room plan.
senden() {
  e2e_tisch_oeffnen "$1"
  e2e_ziffern "$2"
  e2e_taste KP_Enter
  e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE Tisch = '$1' AND TischDetails = 'Neu';" 1
  e2e_taste t
  e2e_warte_abfrage frmRaum
}

# gedruckt TABLE: its line sent and its record settled (without history the scheduler keeps no
# document either), told by nobody as a ticket it cannot say of.
gedruckt() {
  e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '$1';" Alt
  e2e_warte_sql "SELECT count(*) FROM Druckauftraege WHERE Tisch = '$1';" 0
  e2e_pruefe "Bon von Tisch $1 als ungewiss gemeldet" test "$(e2e_log_zeilen "kann nicht mehr sagen")" = 0
}

# schliessen: MENU → second code → "Pelde schließen"; the till ends by itself with 0.
schliessen() {
  e2e_klick 40 748
  e2e_pin2_bestaetigen
  e2e_warte_menue >/dev/null
  e2e_taste Up Return
  e2e_warte_pelde_ende
  e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach \"Pelde schließen\""
}

# Three runs killed after a send: the first makes the subscription, the others renew it, and
# each learns that its ticket printed from it.
erstes=""
tisch=0
for lauf in 1 2 3; do
  tisch=$((tisch + 1))
  e2e_pelde
  e2e_anmelden
  senden "$tisch" 17
  gedruckt "$tisch"
  abo=$(eigene)
  [ -n "$erstes" ] || erstes=$abo
  e2e_gleich "$erstes" "$abo" "Abonnement der Kasse nach Start $lauf"
  e2e_pelde_signal -KILL
done
fremde_bleiben
e2e_ok "drei Starts, getötet: ein Abonnement ($erstes), erneuert, seine Ereignisse gelesen"

# A clean close cancels it.
e2e_pelde
e2e_anmelden
senden 4 17
gedruckt 4
e2e_gleich "$erstes" "$(eigene)" "Abonnement vor dem Schließen"
schliessen
e2e_gleich "" "$(eigene)" "Abonnements der Kasse nach \"Pelde schließen\""
fremde_bleiben
e2e_ok "\"Pelde schließen\" kündigt das Abonnement"

# A close while the kitchen ticket still waits in the stopped queue keeps it: the next start
# renews it, and its event tells that the ticket printed meanwhile.
e2e_pelde
e2e_anmelden
cupsdisable "$E2E_DRUCKER"
senden 5 111
e2e_warte_sql "SELECT Stufe FROM Druckauftraege WHERE Tisch = '5';" 2
offen=$(eigene)
e2e_gleich 1 "$(wc -w <<<"$offen")" "Abonnements der Kasse beim Senden"
schliessen
e2e_gleich "$offen" "$(eigene)" "Abonnement nach dem Schließen mit offenem Küchenbon"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich Alt "$(e2e_sql "SELECT TischDetails FROM OffeneTische WHERE Tisch = '5';")" "Küchenbon von Tisch 5"
e2e_pruefe "Küchenbon nicht als ungewiss gemeldet" test "$(e2e_log_zeilen "kann nicht mehr sagen")" = 0
e2e_anmelden
senden 6 17
gedruckt 6
e2e_gleich "$offen" "$(eigene)" "Abonnement nach dem Neustart"
schliessen
e2e_gleich "" "$(eigene)" "Abonnements der Kasse am Ende"
fremde_bleiben
e2e_ok "offener Küchenbon beim Schließen: Abonnement behalten, erneuert, Bon als gedruckt erkannt"

# A run without a send makes none.
e2e_pelde
e2e_anmelden
schliessen
e2e_gleich "" "$(eigene)" "Abonnements nach einem Lauf ohne Senden"
e2e_fertig

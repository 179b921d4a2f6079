#!/usr/bin/env bash
# Another X client destroys the checkout's window while it is open (as a window
# manager may). The bill's lines go back to table 12, the order screen reads the
# keyboard again and books, and the next "O" opens a working checkout.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_xvfb
e2e_einrichten --demo
e2e_pelde
e2e_anmelden

e2e_tisch_oeffnen 12
e2e_ziffern 17
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische;" 1
e2e_taste o
kasse=$(e2e_warte_fenster '^TOTAL$')
e2e_warte_sql "SELECT group_concat(Tisch, ' ') FROM OffeneTische;" "Zahlen"

python3 - "$kasse" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
anzeige = x.XOpenDisplay(None)
if not anzeige:
    sys.exit("keine Anzeige")
x.XDestroyWindow(anzeige, int(sys.argv[1]))
x.XSync(anzeige, 0)
x.XCloseDisplay(anzeige)
PY

e2e_warte_fenster_weg '^TOTAL$'
e2e_warte_sql "SELECT group_concat(Tisch || ':' || TischDetails, ' ') FROM OffeneTische;" "12:Alt"
e2e_warte_abfrage frmTastenMenu2
e2e_screenshot nach_zerstoerung >/dev/null
e2e_ok "Kassenfenster zerstört: Zeilen zurück auf Tisch 12"

# The order screen works: a drink is booked, and the checkout opens again.
e2e_fokus "$(e2e_warte_fenster '^Pelde-Central$')"
e2e_ziffern 10
e2e_taste KP_Enter
e2e_warte_sql "SELECT count(*) FROM OffeneTische WHERE TischDetails = 'Neu';" 1
e2e_taste o
e2e_warte_fenster '^TOTAL$' >/dev/null
e2e_warte_sql "SELECT group_concat(Tisch, ' ') FROM OffeneTische;" "Zahlen Zahlen"
e2e_ok "Bestellbildschirm und Kasse arbeiten wieder"
e2e_fertig

#!/usr/bin/env bash
# Sign-in on a fresh installation: a wrong code keeps the dialog, the first code
# leads to the room plan, "Abmelden" brings the dialog back, and closing the
# dialog ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"

# Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW);
# there is no window manager under Xvfb, and xdotool's windowclose destroys the window.
fenster_schliessen() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("rest", ctypes.c_long * 12)]

d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
fenster = int(sys.argv[1])
e = ClientMessage()
e.type = 33  # ClientMessage
e.window = fenster
e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.format = 32
e.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
e.l[1] = 0  # CurrentTime
x.XSendEvent(d, fenster, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

e2e_setup
e2e_xvfb
e2e_einrichten
e2e_pelde

anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_fokus "$anmeldung"
e2e_screenshot anmeldedialog >/dev/null

# A wrong code: the message, and the dialog stays with an empty field.
e2e_ziffern 9999
e2e_taste KP_Enter
meldung=$(e2e_warte_fenster '^Pelde$')
e2e_screenshot falscher-code >/dev/null
e2e_fokus "$meldung"
e2e_taste Return
e2e_warte_fenster_weg '^Pelde$'
e2e_pruefe "der Anmeldedialog bleibt nach einem falschen Code" test -n "$(e2e_fenster '^frmPin$')"
e2e_ok "falscher Code abgewiesen"

# The first code on the keypad: the dialog goes, the room plan is shown.
e2e_fokus "$anmeldung"
e2e_ziffern "$E2E_PIN1"
e2e_taste KP_Enter
e2e_warte_fenster_weg '^frmPin$'
e2e_warte_abfrage frmRaum
raumplan=$(e2e_screenshot raumplan)
e2e_pruefe "Bildschirmfoto des Raumplans fehlt" test -s "$raumplan"
e2e_ok "angemeldet, Raumplan: $raumplan"

# "Abmelden" on the room plan (its top bar, right part) brings the dialog back.
e2e_klick 815 20
anmeldung=$(e2e_warte_fenster '^frmPin$')
e2e_ok "Abmelden zeigt den Anmeldedialog"

# Closing the dialog ends the program cleanly.
fenster_schliessen "$anmeldung"
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach dem Schließen des Anmeldedialogs"
e2e_ok "Schließen des Anmeldedialogs beendet pelde mit 0"
echo "$E2E_NAME: bestanden"

#!/usr/bin/env bash
# The till is closed normally (its window asked to close, as a window manager's
# close button does) while a send waits for the counter ticket in a stopped
# queue, after the master code was typed meanwhile. The code is never named:
# not in the log, where the refused keys are counted as digits. The till ends
# cleanly and keeps the records of the documents it has not printed; the queue
# then prints the counter ticket; the next start stores its lines as sent and
# tells the kitchen ticket, naming the table to send again, which prints it once.
source "$(dirname "$0")/lib.sh"
e2e_demo_angemeldet

# The request to close, sent as a window manager sends it (WM_DELETE_WINDOW); there is no
# window manager under Xvfb, and xdotool's windowclose destroys the window.
cat >"$E2E_TMP/schliessen.py" <<'PY'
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

# When the till first asks for the queue's state, two seconds into its wait for the counter
# ticket and well before the send's bound, gdb holds it while the code is typed on the keypad
# and the window is asked to close; the till takes both in that order once it goes on.
haupt=$(e2e_warte_fenster '^Pelde-Central$')
code=()
for ((i = 0; i < ${#E2E_MASTERCODE}; i++)); do code+=("KP_${E2E_MASTERCODE:i:1}"); done
cat >"$E2E_TMP/schliessen.gdb" <<GDB
set breakpoint pending on
break Drucker::zustand
commands 1
  shell xdotool key --delay 20 ${code[*]} KP_Enter
  shell python3 "$E2E_TMP/schliessen.py" $haupt
  detach
  quit
end
continue
GDB
e2e_gdb_starten -x "$E2E_TMP/schliessen.gdb"
e2e_senden_angehalten 7
e2e_warte_ende "$E2E_GDB_PID"
e2e_warte_pelde_ende
e2e_gleich 0 "$E2E_PELDE_RC" "Exit-Code nach dem Schließen beim Warten"

# The keys are refused one by one, the digits never named.
e2e_gleich "${#E2E_MASTERCODE}" "$(e2e_log_zeilen "abgewiesen: Ziffer")" "abgewiesene Ziffern"
e2e_gleich 1 "$(e2e_log_zeilen "abgewiesen: Enter")" "abgewiesenes Enter"
e2e_gleich 0 "$(grep -c "abgewiesen: [0-9]" "$E2E_TMP/pelde.log" || true)" "genannte Ziffern"
e2e_gleich 0 "$(grep -cF -- "$E2E_MASTERCODE" "$E2E_TMP/pelde.log" || true)" "Zeilen mit dem Code"
e2e_ok "der beim Warten getippte Code ist nirgends genannt"

# Both records are kept: the counter ticket's, handed over, and the kitchen ticket's, never begun.
e2e_gleich "Thekenbon Küchenbon" "$(e2e_sql "SELECT group_concat(Dokument, ' ') FROM (SELECT Dokument FROM Druckauftraege ORDER BY ID);")" \
  "Aufzeichnungen nach dem Schließen"
e2e_gleich "Neu Neu" "$(e2e_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '7';")" \
  "Zeilen nach dem Schließen"
cupsenable "$E2E_DRUCKER"
e2e_warte_auftraege 0
e2e_ok "beim Warten geschlossen: sauber beendet, beide Aufzeichnungen behalten"

e2e_pelde
e2e_warte_fenster '^frmPin$' >/dev/null
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_warte_sql "SELECT group_concat(PLU || ':' || TischDetails, ' ') FROM (SELECT * FROM OffeneTische WHERE Tisch = '7' ORDER BY PLU);" \
  "111:Neu 17:Alt"
e2e_warte "Meldung zum Küchenbon" e2e_protokoll_hat "\"Küchenbon\" von Tisch 7 (Gastraum) wurde nicht gedruckt" \
  "wird gedruckt, sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Schweinebraten"
e2e_druckfehler_ok
e2e_ok "nach dem Neustart: Getränk gesendet, der nie übergebene Küchenbon gemeldet"

e2e_anmelden
e2e_tisch_oeffnen 7
e2e_taste t
e2e_warte_sql "SELECT group_concat(TischDetails, ' ') FROM OffeneTische WHERE Tisch = '7';" "Alt Alt"
e2e_warte_dokumente 2
e2e_warte_sql "SELECT count(*) FROM Druckauftraege;" 0
e2e_gleich 1 "$(e2e_dokumente_mit "Thekenbon" "Tisch: 7" "Pils")" "Thekenbons von Tisch 7"
e2e_gleich 1 "$(e2e_dokumente_mit "Küchenbon" "Tisch: 7" "Schweinebraten")" "Küchenbons von Tisch 7"
e2e_gleich 2 "$(e2e_anzahl_dokumente)" "Anzahl der Dokumente"
e2e_ok "das nächste Senden von Tisch 7 druckt den Küchenbon einmal"
e2e_fertig

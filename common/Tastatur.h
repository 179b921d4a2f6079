#pragma once

#include <QString>
#include <QVector>

class QObject;
#include <Qt>
#include <functional>
#include <optional>

// The keyboard as the polling screens see it: a press of a key is recorded when it happens and
// handed out later, at a timer tick, by its key code (the codes the key scan lists: vbKey0 = 48,
// vbKeyNumpad0 = 96, vbKeyReturn = 13 ...).
//
// - Presses are queued in the order they were typed and handed out one per call, so "7" then "1"
//   is never read as "17"; a key released before the next tick still counts; auto-repeat does not.
// - Reading the keyboard never takes an event away: the focused widget still gets every key.
// - Keypad digits (96-105) and top-row digits (48-57) are told apart; Return and keypad Enter
//   are both 13; NumLock is not recorded (xdotool toggles it around every keypad key).
// - Only presses made while a poller is running are kept: while a poll timer is switched on
//   (pollerEin), however late its tick comes on a busy machine, or up to `pause` ms after the
//   last poll (and after the last leeren()). A press with no poller is dropped, as
//   GetAsyncKeyState would have forgotten it: keys typed into the sign-in field never reach the
//   room plan later.
// - Each press remembers the window it was typed into, and a screen takes only those typed into
//   its own: a sign-in typed while the room plan already polls behind the dialog stays the
//   dialog's, also when the dialog closes before the room plan's next tick.
//
// A poller does at every 50 ms tick:
//     while (auto code = Tastatur::naechsteTaste(TastenAbfrageliste))
//         if (handler(*code, name(*code))) break;   // true ends the tick
// and calls Tastatur::leeren() when its timer is switched on.
namespace Tastatur {

// Key codes of the scan that the screens act on.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyPause = 19;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyPrint = 44;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKey0 = 48;          // .. vbKey9 = 57
inline constexpr int vbKeyA = 65;          // .. vbKeyZ = 90
inline constexpr int vbKeyNumpad0 = 96;    // .. vbKeyNumpad9 = 105
inline constexpr int vbKeyMultiply = 106;
inline constexpr int vbKeyAdd = 107;
inline constexpr int vbKeySubtract = 109;
inline constexpr int vbKeyDecimal = 110;
inline constexpr int vbKeyDivide = 111;
inline constexpr int vbKeyF1 = 112;        // .. F16 = 127
inline constexpr int vbKeyNumlock = 144;
inline constexpr int vbKeyScrollLock = 145;

// How long after the last poll presses are still recorded (ms).
inline constexpr int pause = 250;

// Installs the keyboard reader on the application; further calls do nothing. naechsteTaste()
// and leeren() install it too.
void einrichten();

// The oldest queued press whose code is in liste, taken off the queue. Older presses of codes
// not in the list are dropped on the way (no poller scans for them). Counts as a poll.
std::optional<int> naechsteTaste(const QVector<int> &liste);
// The same for the presses typed into one window (its QWindow); presses typed into any other
// window are dropped on the way: the digits and the Enter of a dialog that closed before the
// next tick are not the screen's behind it. A null window takes none.
std::optional<int> naechsteTaste(const QVector<int> &liste, const QObject *fenster);

// A press as it was typed: its code, and the Qt key and text it came as (to name it).
struct Druck {
    int code;
    int taste;
    QString text;
};
// The same as naechsteTaste(liste, fenster), with the press as typed.
std::optional<Druck> naechsterDruck(const QVector<int> &liste, const QObject *fenster);

// Forgets every queued press; a poller calls it when its timer is switched on, which also
// starts recording for it at once.
void leeren();

// A poll timer was switched on or off: presses are recorded while one is on.
void pollerEin(const QObject *timer);
void pollerAus(const QObject *timer);

// Number of presses waiting.
int wartend();

// The clock of the recording window: milliseconds on a steady clock. A test that hands out the
// ticks itself puts a clock of its own in place, so the window only moves when the test says so;
// an empty function brings back the steady clock. The time since the last poll is kept.
void uhrSetzen(std::function<qint64()> uhr);

// The code a key event stands for, or nothing for a key that is not recorded.
std::optional<int> tastencode(int qtTaste, Qt::KeyboardModifiers modifikatoren);

} // namespace Tastatur

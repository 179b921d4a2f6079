/*
 * Records key presses for the polling screens: an event filter on the application turns each press
 * into a scan code and queues it with its window, but only while recording runs. Recording runs
 * while a poll timer is registered through pollerEin, or up to pause ms after the last call to
 * naechste or leeren, measured on jetzt(), which a test may swap out. Pollers take presses off the
 * front of the queue through naechsteTaste or naechsterDruck. einrichten installs the filter on
 * first use.
 */
#include "common/Tastatur.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QQueue>
#include <QHash>

namespace Tastatur {

namespace {

// More than this waiting means no poller is keeping up; further presses are dropped.
constexpr int maxWartend = 64;

// A press and the window it was typed into.
struct Eintrag {
    Druck druck;
    QPointer<QObject> fenster;
};
QQueue<Eintrag> warteschlange;
QElapsedTimer uhr;
std::function<qint64()> eigeneUhr;
qint64 letzteAbfrage = -1;  // ms on jetzt(); -1: nobody polls

// Uses the test clock if one is set, otherwise the milliseconds of a steady timer started on the
// first call.
qint64 jetzt()
{
    if (eigeneUhr)
        return eigeneUhr();
    if (!uhr.isValid())
        uhr.start();
    return uhr.elapsed();
}

QHash<const QObject *, QMetaObject::Connection> poller; // switched-on poll timers

bool abfrageLaeuft()
{
    // Example: last poll at 1000 ms; a press at 1240 is kept, one at 1260 is dropped, since 260 >
    // pause.
    return !poller.isEmpty() || (letzteAbfrage >= 0 && jetzt() - letzteAbfrage <= pause);
}

class Leser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        // A key event reaches the window first, then the focus widget and its parents: taking it
        // at the window counts each press once.
        if (ereignis->type() == QEvent::KeyPress && ziel->isWindowType()) {
            const auto *taste = static_cast<QKeyEvent *>(ereignis);
            // Auto-repeats are skipped, and so is any key that tastencode gives no code. Beyond 64
            // waiting presses, further presses are lost.
            if (!taste->isAutoRepeat() && abfrageLaeuft() && warteschlange.size() < maxWartend) {
                if (auto code = tastencode(taste->key(), taste->modifiers()))
                    warteschlange.enqueue({{*code, taste->key(), taste->text()}, ziel});
            }
        }
        // Returning false lets the press go on to the focus widget as usual.
        return false;
    }
};

QPointer<Leser> leser;

} // namespace

void einrichten()
{
    // The filter is installed only once. With no application object yet, nothing is installed and
    // a later call tries again.
    if (leser || !QCoreApplication::instance())
        return;
    leser = new Leser(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(leser);
}

namespace {

std::optional<Druck> naechste(const QVector<int> &liste, bool jedesFenster, const QObject *fenster)
{
    einrichten();
    // Every call counts as a poll, even one that finds nothing, so it keeps recording going.
    letzteAbfrage = jetzt();
    while (!warteschlange.isEmpty()) {
        const Eintrag e = warteschlange.dequeue();
        // Non-matching entries have already been dequeued and are lost. If the window was
        // destroyed, its QPointer is null and never matches.
        if (liste.contains(e.druck.code) && (jedesFenster || (fenster && e.fenster == fenster)))
            return e.druck;
    }
    return std::nullopt;
}

std::optional<int> code(const std::optional<Druck> &druck)
{
    return druck ? std::optional<int>(druck->code) : std::nullopt;
}

} // namespace

std::optional<int> naechsteTaste(const QVector<int> &liste)
{
    return code(naechste(liste, true, nullptr));
}

std::optional<int> naechsteTaste(const QVector<int> &liste, const QObject *fenster)
{
    return code(naechste(liste, false, fenster));
}

std::optional<Druck> naechsterDruck(const QVector<int> &liste, const QObject *fenster)
{
    return naechste(liste, false, fenster);
}

void leeren()
{
    einrichten();
    warteschlange.clear();
    letzteAbfrage = jetzt();
}

void pollerEin(const QObject *timer)
{
    // Null and already-registered timers are ignored, so each timer has exactly one destroyed
    // connection.
    if (!timer || poller.contains(timer))
        return;
    // A pane's timer lives as long as the pane; should one go, it polls no more.
    poller.insert(timer, QObject::connect(timer, &QObject::destroyed, [timer] { poller.remove(timer); }));
}

void pollerAus(const QObject *timer)
{
    const auto verbindung = poller.constFind(timer);
    if (verbindung == poller.cend())
        return;
    // Disconnects so the timer's later destruction does not touch the map again.
    QObject::disconnect(*verbindung);
    poller.erase(verbindung);
}

int wartend()
{
    return warteschlange.size();
}

void uhrSetzen(std::function<qint64()> neu)
{
    // Example: 100 ms since the last poll on the old clock; the new clock reads 5000, so
    // letzteAbfrage becomes 4900.
    const qint64 seit = letzteAbfrage >= 0 ? jetzt() - letzteAbfrage : -1;
    eigeneUhr = std::move(neu);
    if (seit >= 0)
        letzteAbfrage = jetzt() - seit;
}

std::optional<int> tastencode(int qtTaste, Qt::KeyboardModifiers modifikatoren)
{
    const bool ziffernblock = modifikatoren.testFlag(Qt::KeypadModifier);

    // Key_7 with the keypad flag gives 96 + 7 = 103; without it, 48 + 7 = 55.
    if (qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9)
        return (ziffernblock ? vbKeyNumpad0 : vbKey0) + (qtTaste - Qt::Key_0);
    if (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z)
        return vbKeyA + (qtTaste - Qt::Key_A);
    if (qtTaste >= Qt::Key_F1 && qtTaste <= Qt::Key_F16)
        return vbKeyF1 + (qtTaste - Qt::Key_F1);

    switch (qtTaste) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return vbKeyPrint;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_ScrollLock: return vbKeyScrollLock;
    default: break;
    }

    // The operators have their own codes on the keypad only.
    if (ziffernblock) {
        switch (qtTaste) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        default: break;
        }
    }
    // Every other key, NumLock included, gives no code, so the filter never queues it.
    return std::nullopt;
}

} // namespace Tastatur

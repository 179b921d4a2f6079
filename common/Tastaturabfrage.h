#pragma once

#include "common/Meldung.h"

#include <QString>
#include <QVector>
#include <functional>

class QTimer;
class QWidget;

// Keyboard polling of the screens. Each polling screen owns a 50 ms timer; at every tick it runs
// the scan with its key handler. A handler gets the code and name of a key that went down and
// answers true to end the tick.
namespace mdlAPI {

struct AbfrageTaste {
    int code;
    QString name;
};

// The fixed scan: codes 48 to 90 each followed by itself + 48, the 21 named keys, F1 to F16.
const QVector<AbfrageTaste> &TastenAbfrageliste();

using Tastenhandler = std::function<bool(int VarKeyCode, const QString &VarKeyName)>;

// One tick of the poll of the screen `eigner`: hands the presses typed since the last tick to the
// handler, in typing order, until it answers true. While a modal window above the screen is
// active (a dialog, a message box), the keys are that window's: the tick drops them and hands out
// none, so a poll never acts under a dialog or sends its keys into it.
void TastenAbfragen(const QWidget *eigner, const Tastenhandler &handler);

// Switching a poller on forgets what was typed while it was off.
void AbfrageEin(QTimer *timer);
void AbfrageAus(QTimer *timer);

// A key of the numeric pad, digits 0 to 9.
bool istZiffernblock(int code);

// While one lives, a notice shown over the polling screen `eigner` must be read: keys typed
// ahead ("999 Enter 12 Enter" in one go) would close it unread, or act unseen after it. The keys
// queued for the screen are taken and named in it; its poll is off while it shows and, on again
// after it, forgets what was typed under it. A notice shown while the poll is off (a step that
// paused it, as a send) is that step's own, and an ordinary one.
class Lesepflicht
{
public:
    Lesepflicht(QTimer *abfrage, QWidget *eigner);

private:
    QTimer *m_abfrage;
    QWidget *m_eigner;
    bool m_pausiert = false;
    Meldung::Lesepflicht m_pflicht;
};

} // namespace mdlAPI

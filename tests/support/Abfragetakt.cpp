/*
 * The constructor installs an application-wide event filter and points the keyboard's clock at
 * m_ms, and the destructor undoes both.
 */
#include "Abfragetakt.h"

#include "common/Tastatur.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int abfrageIntervall = 50;
} // namespace

Abfragetakt::Abfragetakt()
{
    Tastatur::einrichten();
    // The lambda captures this, so the destructor must clear the clock before the object goes.
    Tastatur::uhrSetzen([this] { return m_ms; });
    QCoreApplication::instance()->installEventFilter(this);
}

Abfragetakt::~Abfragetakt()
{
    // The application may already be destroyed when this runs.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    Tastatur::uhrSetzen({});
}

bool Abfragetakt::istAbfragetimer(const QObject *objekt)
{
    // A screen's poll timer: a repeating 50 ms QTimer owned by a widget.
    const auto *timer = qobject_cast<const QTimer *>(objekt);
    return timer && !timer->isSingleShot() && timer->interval() == abfrageIntervall
        && qobject_cast<const QWidget *>(timer->parent());
}

bool Abfragetakt::eventFilter(QObject *ziel, QEvent *ereignis)
{
    // Returning true swallows the tick, so the timer stays active but never fires.
    return ereignis->type() == QEvent::Timer && istAbfragetimer(ziel);
}

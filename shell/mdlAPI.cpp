/*
 * Passes the window-system requests of the till on to Qt and to Drucker.
 */
#include "shell/mdlAPI.h"

#include "common/Drucker.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mdlAPI {

void TaskleisteEinAus(bool zeigen)
{
    Q_UNUSED(zeigen);
}

// Visibility is read before setWindowFlags, because changing the flags hides the window. A window
// not yet on a screen takes the primary screen's size, and nullptr is ignored.
void FensterFixieren(QWidget *fenster)
{
    if (!fenster)
        return;
    const bool sichtbar = fenster->isVisible();
    fenster->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QScreen *schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (schirm)
        fenster->setFixedSize(schirm->geometry().size());
    // Changing the flags hides a shown window.
    if (sichtbar)
        fenster->show();
}

bool StandardDruckerSetzen(const QString &drucker)
{
    return Drucker::standardSetzen(drucker);
}

} // namespace mdlAPI

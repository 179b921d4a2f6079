#include "common/Fensterwache.h"

#include "common/Hauptfenster.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace Fensterwache {
namespace {

void beenden(QWidget *w)
{
    QPointer<QWidget> fenster(w);
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
    // Its X window is gone: the next showing makes a new one.
    if (fenster && !fenster->isVisible() && fenster->windowHandle())
        fenster->windowHandle()->destroy();
}

class Filter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &art, void *nachricht, qintptr *) override
    {
        if (art != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(nachricht);
        if ((e->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t fenster = reinterpret_cast<const xcb_destroy_notify_event_t *>(e)->window;
        // A window Qt destroys itself belongs to no shown widget any more.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->internalWinId() != fenster || w == Hauptfenster::instanz())
                continue;
            // Not inside the event dispatch: a dialog's reject may open message boxes.
            QPointer<QWidget> ziel(w);
            QTimer::singleShot(0, w, [ziel] {
                if (ziel)
                    beenden(ziel);
            });
        }
        return false;
    }
};

} // namespace

void einrichten()
{
    static Filter *filter = nullptr;
    if (filter || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    filter = new Filter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

} // namespace Fensterwache

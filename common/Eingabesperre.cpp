#include "common/Eingabesperre.h"

#include "common/Hauptfenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// The end-to-end tests read each refusal: QT_LOGGING_RULES="pelde.buchung.debug=true".
Q_LOGGING_CATEGORY(sperreLog, "pelde.buchung", QtWarningMsg)

int s_hauptfenster = 0;
int s_alle = 0;
QStringList s_abgewiesen;
std::function<void()> s_melden;

// At most this many refusals are named; more are counted as "…".
constexpr int HoechstensGenannt = 24;

// A digit is never named: every code (sign-in, second code, master code) is digits only, and a
// waiter who takes the screen for the sign-in types his code wherever the keys go.
const QString Ziffer = QStringLiteral("Ziffer");

QString tastenname(const QKeyEvent *taste)
{
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    case Qt::Key_Backspace:
        return QStringLiteral("Rück");
    default:
        break;
    }
    const QString text = taste->text().trimmed();
    if ((taste->key() >= Qt::Key_0 && taste->key() <= Qt::Key_9) || (!text.isEmpty() && text.at(0).isDigit()))
        return Ziffer;
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.toUpper();
    return QKeySequence(taste->key()).toString(QKeySequence::NativeText);
}

bool nurUmschalttaste(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_NumLock:
    case Qt::Key_CapsLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

QWindow *fensterVon(QObject *ziel)
{
    if (ziel->isWindowType())
        return static_cast<QWindow *>(ziel);
    if (auto *w = qobject_cast<QWidget *>(ziel))
        return w->window()->windowHandle();
    return nullptr;
}

bool gesperrt(const QWindow *fenster)
{
    if (!fenster || fenster->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return false;
    if (s_alle > 0)
        return true;
    const ::Hauptfenster *haupt = ::Hauptfenster::instanz();
    return haupt && haupt->windowHandle() == fenster;
}

void abweisen(const QString &was)
{
    if (s_abgewiesen.size() < HoechstensGenannt)
        s_abgewiesen << was;
    else if (s_abgewiesen.size() == HoechstensGenannt)
        s_abgewiesen << QStringLiteral("…");
    qCDebug(sperreLog).noquote() << QStringLiteral("Während des Druckens abgewiesen: %1").arg(was);
    if (s_melden)
        s_melden();
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *ziel, QEvent *e) override
    {
        // Only what begins an action: a release finds nothing pressed under the lock, and lets
        // a press from before it end as the widget expects.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::Wheel:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        // Key, mouse and touch events reach the window first: taken there, each counts once.
        const bool fensterEreignis = ziel->isWindowType();
        if (!fensterEreignis && e->type() != QEvent::Shortcut)
            return false;
        if (!gesperrt(fensterVon(ziel)))
            return false;
        if (e->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(e);
            if (!taste->isAutoRepeat() && !nurUmschalttaste(taste->key()))
                abweisen(tastenname(taste));
        } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::TouchBegin) {
            abweisen(QStringLiteral("Berührung"));
        }
        return true;
    }
};

QPointer<Filter> s_filter;

void beginnen()
{
    if (s_hauptfenster + s_alle == 0)
        s_abgewiesen.clear();
    // The filter installed last runs first: before the keyboard's reader, so a refused key is
    // never queued for a poll either.
    if (auto *app = QCoreApplication::instance()) {
        if (!s_filter)
            s_filter = new Filter(app);
        app->removeEventFilter(s_filter);
        app->installEventFilter(s_filter);
    }
}

void enden()
{
    if (s_hauptfenster + s_alle > 0)
        return;
    if (s_filter)
        QCoreApplication::instance()->removeEventFilter(s_filter);
    if (s_melden)
        s_melden();
}

} // namespace

Eingabesperre::Eingabesperre(Umfang umfang)
{
    beginnen();
    ++(umfang == AlleFenster ? s_alle : s_hauptfenster);
    m_umfang = umfang;
}

Eingabesperre::~Eingabesperre()
{
    --(m_umfang == AlleFenster ? s_alle : s_hauptfenster);
    enden();
}

bool Eingabesperre::aktiv()
{
    return s_hauptfenster + s_alle > 0;
}

QStringList Eingabesperre::abgewiesen()
{
    return s_abgewiesen;
}

void Eingabesperre::meldenSetzen(std::function<void()> melden)
{
    s_melden = std::move(melden);
}

#include "common/Eingabesperre.h"

#include "common/Hauptfenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <optional>

namespace {

// The end-to-end tests read each refusal: QT_LOGGING_RULES="pelde.buchung.debug=true".
Q_LOGGING_CATEGORY(sperreLog, "pelde.buchung", QtWarningMsg)

int s_hauptfenster = 0;
int s_alle = 0;
QStringList s_abgewiesen;
std::function<void()> s_melden;

// At most this many refusals are named; more are counted as "…".
constexpr int HoechstensGenannt = 24;

void anfuegen(QStringList &abgewiesen, const QString &was)
{
    if (abgewiesen.size() < HoechstensGenannt)
        abgewiesen << was;
    else if (abgewiesen.size() == HoechstensGenannt)
        abgewiesen << QStringLiteral("…");
}

// A digit is never named: every code (sign-in, second code, master code) is digits only, and a
// waiter who takes the screen for the sign-in types his code wherever the keys go.
const QString Ziffer = QStringLiteral("Ziffer");

QString tastenname(int key, const QString &roh)
{
    switch (key) {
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
    const QString text = roh.trimmed();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (!text.isEmpty() && text.at(0).isDigit()))
        return Ziffer;
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.toUpper();
    return QKeySequence(key).toString(QKeySequence::NativeText);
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
    anfuegen(s_abgewiesen, was);
    qCDebug(sperreLog).noquote() << QStringLiteral("Während des Druckens abgewiesen: %1").arg(was);
    if (s_melden)
        s_melden();
}

// An event that begins an action at a window: the window, and what it is named when refused
// (empty: refused without a name, as a modifier key or an auto-repeat).
struct Anfang {
    QWindow *fenster = nullptr;
    QString was;
};

std::optional<Anfang> anfang(QObject *ziel, QEvent *e)
{
    // Only what begins an action: a release finds nothing pressed under the lock, and lets a press
    // from before it end as the widget expects.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        break;
    default:
        return std::nullopt;
    }
    // Key, mouse and touch events reach the window first: taken there, each counts once.
    if (!ziel->isWindowType() && e->type() != QEvent::Shortcut)
        return std::nullopt;
    Anfang a{fensterVon(ziel), {}};
    if (e->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(e);
        if (!taste->isAutoRepeat() && !nurUmschalttaste(taste->key()))
            a.was = tastenname(taste->key(), taste->text());
    } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::TouchBegin) {
        a.was = QStringLiteral("Berührung");
    }
    return a;
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *ziel, QEvent *e) override
    {
        const std::optional<Anfang> a = anfang(ziel, e);
        if (!a || !gesperrt(a->fenster))
            return false;
        if (!a->was.isEmpty())
            abweisen(a->was);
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

QString Eingabesperre::tastenname(int taste, const QString &text)
{
    return ::tastenname(taste, text);
}

QString Eingabesperre::aufzaehlen(const QStringList &abgewiesen)
{
    QStringList teile;
    int ziffern = 0;
    const auto zifferAus = [&] {
        if (ziffern)
            teile << (ziffern == 1 ? QStringLiteral("1\u00A0Ziffer") : QStringLiteral("%1\u00A0Ziffern").arg(ziffern));
        ziffern = 0;
    };
    for (const QString &was : abgewiesen) {
        if (was == Ziffer) {
            ++ziffern;
            continue;
        }
        zifferAus();
        teile << was;
    }
    zifferAus();
    return teile.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- Lesefrist

namespace {

std::function<qint64()> s_lesefristUhr;

qint64 lesefristJetzt()
{
    if (s_lesefristUhr)
        return s_lesefristUhr();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Lesefrist::Lesefrist(QWidget *fenster) : m_fenster(fenster)
{
    // Runs before the keyboard's reader, as the lock's filter does: a refused key is queued nowhere.
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_ende = new QTimer(this);
    m_ende->setSingleShot(true);
    m_ende->setTimerType(Qt::PreciseTimer);
    connect(m_ende, &QTimer::timeout, this, &Lesefrist::nachsehen);
}

bool Lesefrist::laeuft() const
{
    return m_ab < 0 || lesefristJetzt() - m_ab < Dauer;
}

void Lesefrist::abweisen(const QString &was)
{
    anfuegen(m_abgewiesen, was);
    qCDebug(sperreLog).noquote() << QStringLiteral("Vor dem Lesen abgewiesen: %1").arg(was);
    if (m_gemeldet)
        m_gemeldet();
}

void Lesefrist::uhrSetzen(std::function<qint64()> uhr)
{
    s_lesefristUhr = std::move(uhr);
}

// Tells the end-to-end tests when the box takes keys, on the clock that decides it.
void Lesefrist::nachsehen()
{
    const qint64 rest = Dauer - (lesefristJetzt() - m_ab);
    if (rest > 0) {
        m_ende->start(int(rest));
        return;
    }
    qCDebug(sperreLog, "Hinweis gelesen: Eingaben werden angenommen");
}

bool Lesefrist::eventFilter(QObject *ziel, QEvent *e)
{
    if (!m_fenster)
        return false;
    if (ziel == m_fenster && e->type() == QEvent::Show && m_ab < 0) {
        m_ab = lesefristJetzt();
        m_ende->start(Dauer);
        return false;
    }
    const std::optional<Anfang> a = anfang(ziel, e);
    if (!a || !a->fenster || a->fenster != m_fenster->windowHandle() || !laeuft())
        return false;
    if (!a->was.isEmpty())
        abweisen(a->was);
    return true;
}

/*
 * Builds the fixed key scan once and runs each screen's tick on the presses queued for its own
 * window. Also switches poll timers on and off together with the recorder in Tastatur. Lesepflicht
 * pauses a screen's poll while a notice is shown, and hands the notice the keys typed ahead, as
 * names.
 */
#include "common/Tastaturabfrage.h"

#include "common/Eingabesperre.h"
#include "common/Tastatur.h"

#include <QApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mdlAPI {

namespace {

// Which screen polls the keyboard, for the end-to-end tests: QT_LOGGING_RULES="pelde.abfrage.debug=true".
Q_LOGGING_CATEGORY(abfrageLog, "pelde.abfrage", QtWarningMsg)

const char *abfrageVon(const QTimer *timer)
{
    // Names the timer's parent class for the log, or "?" when the timer has no parent.
    return timer->parent() ? timer->parent()->metaObject()->className() : "?";
}

struct Scan {
    QVector<AbfrageTaste> liste;
    QVector<int> codes;
    QHash<int, QString> namen; // the first pair of a code names it

    Scan()
    {
        // Example: c = 55 adds code 55 and code 103, both named "7".
        for (int c = 48; c <= 90; ++c) {
            const QString n = QString(QChar(c)).toUpper();
            liste.append({c, n});
            liste.append({c + 48, n});
        }
        const std::pair<int, const char *> benannt[] = {
            {8, "BACKSPACE"}, {9, "TAB"},        {13, "ENTER"}, {16, "SHIFT"}, {17, "STRG"},   {18, "ALT"},
            {19, "PAUSE"},    {27, "ESC"},       {33, "PAGE UP"}, {34, "PAGE DOWN"}, {35, "ENDE"}, {36, "POS1"},
            {37, "LEFT"},     {38, "UP"},        {39, "RIGHT"}, {40, "DOWN"},  {44, "DRUCK"},  {45, "INSERT"},
            {46, "DEL"},      {144, "NUM"},      {145, "ROLLEN"}};
        for (const auto &[code, name] : benannt)
            liste.append({code, QString::fromLatin1(name)});
        for (int f = 1; f <= 16; ++f)
            liste.append({111 + f, QStringLiteral("F%1").arg(f)});
        // codes gets each code once, in the order of first appearance, and that same first entry
        // gives the code its name.
        for (const AbfrageTaste &t : std::as_const(liste)) {
            if (!namen.contains(t.code)) {
                codes.append(t.code);
                namen.insert(t.code, t.name);
            }
        }
    }
};

const Scan &scan()
{
    static const Scan s;
    return s;
}

} // namespace

bool istZiffernblock(int code)
{
    return code >= Tastatur::vbKeyNumpad0 && code <= Tastatur::vbKeyNumpad0 + 9;
}

const QVector<AbfrageTaste> &TastenAbfrageliste()
{
    return scan().liste;
}

void TastenAbfragen(const QWidget *eigner, const Tastenhandler &handler)
{
    const Scan &s = scan();
    const QWidget *modal = QApplication::activeModalWidget();
    // Under a foreign modal window, every queued scan code is drained from all windows and nothing
    // is handed out.
    if (modal && (!eigner || eigner->window() != modal)) {
        while (Tastatur::naechsteTaste(s.codes)) {
        }
        return;
    }
    // Only what was typed into the screen's own window is the screen's.
    const QObject *fenster = eigner ? eigner->window()->windowHandle() : nullptr;
    // Without an owner window, presses of every window are taken.
    auto naechste = [&] { return eigner ? Tastatur::naechsteTaste(s.codes, fenster) : Tastatur::naechsteTaste(s.codes); };
    while (const auto code = naechste()) {
        // True ends the tick; whatever is still queued waits for the next tick.
        if (handler(*code, s.namen.value(*code)))
            break;
    }
}

namespace {

// The presses queued for the screen `eigner`, taken off the queue and named as a refused key is
// ("Ziffer", "Enter", "T"; a modifier key unnamed): what was typed ahead of a notice over it.
QStringList vorgetippteTasten(const QWidget *eigner)
{
    QStringList namen;
    const QObject *fenster = eigner ? eigner->window()->windowHandle() : nullptr;
    while (const auto druck = Tastatur::naechsterDruck(scan().codes, fenster)) {
        // Modifier presses are taken off the queue but get no name.
        if (druck->code == Tastatur::vbKeyShift || druck->code == Tastatur::vbKeyControl
            || druck->code == Tastatur::vbKeyMenu)
            continue;
        namen << Eingabesperre::tastenname(druck->taste, druck->text);
    }
    return namen;
}

} // namespace

Lesepflicht::Lesepflicht(QTimer *abfrage, QWidget *eigner)
    : m_abfrage(abfrage), m_eigner(eigner),
      m_pflicht(
          [this]() -> std::optional<QStringList> {
              // A poll that is already off means the notice is an ordinary one, so it has no
              // typed-ahead keys.
              if (!m_abfrage->isActive())
                  return std::nullopt;
              QStringList vorgetippt = vorgetippteTasten(m_eigner);
              AbfrageAus(m_abfrage);
              // Records that this object switched the poll off, so only this object switches it
              // back on.
              m_pausiert = true;
              return vorgetippt;
          },
          [this] {
              // On again only while the screen still shows. AbfrageEin then forgets the keys typed
              // under the notice.
              if (m_pausiert && !m_eigner->isHidden())
                  AbfrageEin(m_abfrage);
              m_pausiert = false;
          })
{
}

void AbfrageEin(QTimer *timer)
{
    if (!timer || timer->isActive())
        return;
    // Clearing the queue first drops the presses typed while the poll was off, and also opens the
    // recording window at once.
    Tastatur::leeren();
    timer->start();
    Tastatur::pollerEin(timer);
    qCDebug(abfrageLog, "Abfrage ein %s", abfrageVon(timer));
}

void AbfrageAus(QTimer *timer)
{
    if (!timer)
        return;
    if (timer->isActive())
        qCDebug(abfrageLog, "Abfrage aus %s", abfrageVon(timer));
    // Stopping and unregistering run even for an inactive timer; both do nothing when repeated.
    timer->stop();
    Tastatur::pollerAus(timer);
}

} // namespace mdlAPI

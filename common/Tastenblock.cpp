/*
 * Base of the modal number pads. A 50 ms timer drives tick, which passes polled keys to the pad's
 * tasteAbfragen until the pad has answered. ok, abbrechen and reject all end in beantworten, which
 * writes the answer slot once, switches the poll off and closes the dialog. The answer slot is the
 * main window's tag text, with a static copy as fallback.
 */
#include "common/Tastenblock.h"

#include "common/Bilder.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

QString &antwortSlot()
{
    static QString slot;
    return slot;
}

} // namespace

Tastenblock::Tastenblock(QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("TastenBasis"));
    setModal(true);
    setMouseTracking(true);
    installEventFilter(this);

    TimerTastenBasis = new QTimer(this);
    TimerTastenBasis->setObjectName(QStringLiteral("TimerTastenBasis"));
    TimerTastenBasis->setInterval(50);
    connect(TimerTastenBasis, &QTimer::timeout, this, &Tastenblock::tick);
}

Tastenblock::~Tastenblock()
{
    // Unregisters the timer from the recorder so a destroyed pad no longer counts as a poller.
    mdlAPI::AbfrageAus(TimerTastenBasis);
}

void Tastenblock::tick()
{
    if (m_beantwortet)
        return;
    // The handler checks m_beantwortet as well: once a key has answered, it ends the tick and the
    // rest stay queued.
    mdlAPI::TastenAbfragen(this, [this](int code, const QString &) { return m_beantwortet || tasteAbfragen(code); });
}

void Tastenblock::ok()
{
    const QString text = eingabe();
    if (text.isEmpty()) {
        // m_beantwortet stays false, so the pad stays open and keeps polling.
        antwortSetzen(QStringLiteral("OkLeer"));
        return;
    }
    beantworten(text);
}

void Tastenblock::abbrechen()
{
    beantworten(QStringLiteral("Abbrechen"));
}

void Tastenblock::beantworten(const QString &antwort)
{
    if (m_beantwortet)
        return;
    // Set before anything else, so a second answer, from a key or from reject, is ignored.
    m_beantwortet = true;
    antwortSetzen(antwort);
    mdlAPI::AbfrageAus(TimerTastenBasis);
    // Accepted even for "Abbrechen"; the caller tells the outcomes apart by the answer slot.
    done(QDialog::Accepted);
}

void Tastenblock::reject()
{
    abbrechen();
}

void Tastenblock::markieren(const QVector<QPushButton *> &tasten, QPushButton *taste)
{
    for (QPushButton *b : tasten)
        Farben::hintergrund(b, b == taste ? Farben::TasteUnterMaus : Farben::TasteNormal);
    Farben::hintergrund(cmdOk, cmdOk == taste ? Farben::TasteUnterMaus : Farben::TasteNormal);
    Farben::hintergrund(cmdAbbrechen, cmdAbbrechen == taste ? Farben::TasteUnterMaus : Farben::TasteNormal);
}

void Tastenblock::mausVerfolgen(QObject *o, QEvent *e, const QVector<QPushButton *> &tasten)
{
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::Enter)
        return;
    auto *b = qobject_cast<QPushButton *>(o);
    // Gives -1 for Ok, Abbrechen and anything else that is not among tasten.
    const int i = b ? int(tasten.indexOf(b)) : -1;
    if (i >= 0) {
        // Painted again only when another key comes under the mouse or its highlight was lost.
        if (i != m_markiert || Farben::hintergrundVon(b) != Farben::TasteUnterMaus) {
            m_markiert = i;
            markieren(tasten, b);
            b->setCursor(Bilder::cursor(QStringLiteral("\\Cursors\\harrow.cur")));
        }
    } else if (b && (b == cmdOk || b == cmdAbbrechen)) {
        markieren(tasten, b);
    } else if (o == this && e->type() == QEvent::MouseMove) {
        markieren(tasten, nullptr);
    }
}

// The slot is the main window's tag text; before there is a main window (tests) a text of its own.
QString Tastenblock::antwort()
{
    if (Hauptfenster *m = Hauptfenster::instanz())
        return Steuerelemente::tag(m);
    return antwortSlot();
}

void Tastenblock::antwortSetzen(const QString &antwort)
{
    if (Hauptfenster *m = Hauptfenster::instanz())
        Steuerelemente::tag(m, antwort);
    // The static slot is always written too, so antwort() still has the answer when there is no
    // main window.
    antwortSlot() = antwort;
}

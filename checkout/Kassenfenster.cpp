/*
 * Shared helpers for the checkout screens. They give the main window's area and origin, build keys
 * that Enter never presses, set up a line grid's row height, fonts and Menge_Text divider, list
 * its five shown columns, and read the current line's unit price. Hover watches registered keys
 * and background widgets through one event filter and recolours the keys as the mouse moves over
 * them.
 */
#include "checkout/Kassenfenster.h"

#include "common/Betrag.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Masse.h"
#include "common/Steuerelemente.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QWidget>

namespace Kassenfenster {

QSizeF hauptfenster()
{
    const Hauptfenster::Flaeche f = Hauptfenster::flaeche();
    return QSizeF(f.breite, f.hoehe);
}

QPoint ursprung()
{
    return Hauptfenster::flaeche().ursprung;
}

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text)
{
    auto *k = Steuerelemente::neu<QPushButton>(eltern, name);
    k->setText(text);
    // With both autoDefault and default off, pressing Enter in a dialog triggers none of these
    // keys.
    k->setAutoDefault(false);
    k->setDefault(false);
    return k;
}

void gitterSchrift(Datengitter *g, int zeilenhoehe)
{
    g->zeilenhoeheSetzen(zeilenhoehe);
    // This call installs Gitterlinien, so the grid draws its lines cell by cell from here on.
    g->ohneTrennlinie(QStringLiteral("Menge_Text"));
    Steuerelemente::schrift(g->tabelle, QStringLiteral("Arial"), 11.25);
    QFont kopf(QStringLiteral("Arial"));
    kopf.setPointSizeF(9.75);
    kopf.setBold(true);
    g->tabelle->horizontalHeader()->setFont(kopf);
}

QList<Datengitter::Spalte> zeilenSpalten(double gerichtAnteil)
{
    // The shares add to 0.49 plus gerichtAnteil; for example 0.51 fills the whole width.
    return {{QStringLiteral("PLU"), QStringLiteral("PLU"), 0.09, Qt::AlignHCenter},
            {QStringLiteral("Menge_Text"), QStringLiteral("Anz."), 0.08, Qt::AlignHCenter},
            {QStringLiteral("Gericht"), QStringLiteral("Gericht"), gerichtAnteil, Qt::AlignLeft},
            {QStringLiteral("EPREIS"), QStringLiteral("E-Preis"), 0.16, Qt::AlignRight},
            {QStringLiteral("GPREIS"), QStringLiteral("G-Preis"), 0.16, Qt::AlignRight}};
}

QString preis(const Datengitter *g)
{
    const std::optional<Betrag> p = Betrag::lesen(g->text(QStringLiteral("EPREIS")));
    // Whenever lesen finds no amount, including the empty text of a grid without a current row,
    // the result is empty.
    return p ? p->text() : QString();
}

Hover::Hover(QWidget *dialog) : QObject(dialog)
{
    // The dialog itself counts as background: mouse moves over it reset all the keys.
    hintergrund(dialog);
}

void Hover::taste(QAbstractButton *taste)
{
    m_tasten << taste;
    // WA_Hover makes the key receive HoverMove events.
    taste->setAttribute(Qt::WA_Hover);
    taste->installEventFilter(this);
    Farben::hintergrund(taste, Farben::TasteNormal);
}

void Hover::hintergrund(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void Hover::alleNormal()
{
    for (QAbstractButton *t : std::as_const(m_tasten))
        if (Farben::hintergrundVon(t) != Farben::TasteNormal)
            Farben::hintergrund(t, Farben::TasteNormal);
}

bool Hover::eventFilter(QObject *o, QEvent *e)
{
    // On a registered key, that key takes the hover colour and all others go back to normal. A
    // mouse move over any other watched widget resets every key, and an Enter on such a widget
    // changes nothing.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove) {
        auto *taste = qobject_cast<QAbstractButton *>(o);
        if (taste && m_tasten.contains(taste)) {
            for (QAbstractButton *t : std::as_const(m_tasten)) {
                const qint64 farbe = t == taste ? Farben::TasteUnterMaus : Farben::TasteNormal;
                // Only colours that differ are set again, which spares repaints on each mouse
                // move.
                if (Farben::hintergrundVon(t) != farbe)
                    Farben::hintergrund(t, farbe);
            }
        } else if (e->type() == QEvent::MouseMove) {
            alleNormal();
        }
    }
    // The filter never consumes an event, so keys and widgets still handle it themselves.
    return QObject::eventFilter(o, e);
}

} // namespace Kassenfenster

#pragma once

#include "checkout/Datengitter.h"

#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QSizeF>
#include <QVector>

class QAbstractButton;
class QWidget;

// What the checkout, the transfer screen and the voucher pad share: the main window's client
// size they lay themselves out by, and the hover colours of their keys.
namespace Kassenfenster {

// Client area of the main window in twips (the screen when there is no main window yet).
QSizeF hauptfenster();
// Where that client area starts on the screen (0,0 without a main window).
QPoint ursprung();

// A key of these screens: never a default key, so Enter presses none.
QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text);

// The keys ">>", ">", "<<" and "<" of a screen with two line grids, wired to its handlers.
template <class Form>
void pfeiltastenAnlegen(Form *f)
{
    f->cmdAllesNachRechts = knopf(f, QStringLiteral("cmdAllesNachRechts"), QStringLiteral(">>"));
    f->cmdNurMarkierungNachRechts = knopf(f, QStringLiteral("cmdNurMarkierungNachRechts"), QStringLiteral(">"));
    f->cmdAllesNachLinks = knopf(f, QStringLiteral("cmdAllesNachLinks"), QStringLiteral("<<"));
    f->cmdNurMarkierungNachLinks = knopf(f, QStringLiteral("cmdNurMarkierungNachLinks"), QStringLiteral("<"));
    QObject::connect(f->cmdAllesNachRechts, &QPushButton::clicked, f, &Form::cmdAllesNachRechts_Click);
    QObject::connect(f->cmdNurMarkierungNachRechts, &QPushButton::clicked, f, &Form::cmdNurMarkierungNachRechts_Click);
    QObject::connect(f->cmdAllesNachLinks, &QPushButton::clicked, f, &Form::cmdAllesNachLinks_Click);
    QObject::connect(f->cmdNurMarkierungNachLinks, &QPushButton::clicked, f, &Form::cmdNurMarkierungNachLinks_Click);
}

// Row height, fonts and dividers of a line grid.
void gitterSchrift(Datengitter *g, int zeilenhoehe);
// The shown columns of the open lines; Gericht takes the given share of the width.
QList<Datengitter::Spalte> zeilenSpalten(double gerichtAnteil);
// The unit price of the grid's current line with two decimals ("" when it is no amount).
QString preis(const Datengitter *g);

// The keys of a dialog under the mouse: the key under it &H80C0FF, the others &H80000002; the
// background (and every widget registered as background) gives all of them &H80000002.
class Hover : public QObject
{
    Q_OBJECT
public:
    explicit Hover(QWidget *dialog);
    void taste(QAbstractButton *taste);
    void hintergrund(QWidget *w);
    const QVector<QAbstractButton *> &tasten() const { return m_tasten; }
    void alleNormal();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QVector<QAbstractButton *> m_tasten;
};

} // namespace Kassenfenster

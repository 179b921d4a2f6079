#pragma once

#include <QObject>
#include <QSizeF>
#include <QVector>

class QAbstractButton;
class QWidget;

// What the checkout, the transfer screen and the voucher pad share: the main window's client
// size they lay themselves out by, and the hover colours of their keys.
namespace Kassenfenster {

// Client area of the main window in twips (the screen when there is no main window yet).
QSizeF hauptfenster();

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

#pragma once

#include "common/Einzelfenster.h"

#include <QFrame>
#include <QPixmap>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Bildfeld;

// A table picture (element of picTisch): prints its table's name (its Tag) centred and shows the
// occupied mark at its top-left corner.
class TischBild : public QFrame
{
    Q_OBJECT
public:
    explicit TischBild(QWidget *eltern = nullptr);
    QString name() const;
    void bildSetzen(const QPixmap &bild); // empty pixmap: no mark
    QPixmap bild() const { return m_bild; }

signals:
    void geklickt(TischBild *bild);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QPixmap m_bild;
};

// A form that holds table pictures: the room plan and the table-layout editor.
class TischFormular
{
public:
    virtual ~TischFormular() = default;
    virtual QWidget *formular() = 0;
    // The widget the pictures lie in, and the one whose top-left the stored offsets count from.
    virtual QWidget *tischBehaelter() = 0;
    virtual QPoint tischUrsprung() = 0;
    // Called for every picture made by TischeLaden (the room plan opens tables, the editor drags).
    virtual void tischAngelegt(TischBild *) {}
    // Called when TischeLaden has shown the form from hidden (the room plan's activation).
    virtual void aktivieren() {}

    QVector<TischBild *> picTisch; // element 0: the hidden template
};

// The room plan: the current station's room picture with its tables, the table-number field
// read by the keyboard poller, and "Abmelden".
class frmRaum : public QWidget, public TischFormular, public Einzelfenster<frmRaum>
{
    Q_OBJECT
public:
    explicit frmRaum(QWidget *eltern = nullptr);
    ~frmRaum() override;

    QFrame *PicLeisteOben = nullptr;
    QLabel *lblTischauswahl = nullptr;
    QLineEdit *txtTischauswahl = nullptr;
    QPushButton *cmdkellnerAnmeldung = nullptr;
    Bildfeld *imgLokal = nullptr;
    QTimer *TimerTischauswahl = nullptr;

    QWidget *formular() override { return this; }
    QWidget *tischBehaelter() override { return this; }
    QPoint tischUrsprung() override;
    void tischAngelegt(TischBild *bild) override;
    void aktivieren() override { Form_Activate(); }

public slots:
    void BesetzteTische();
    void Tischoeffne();
    // The typed number names no table picture of the station: a notice, the field empty.
    void TischFehltMelden(const QString &eingabe);
    void hinweisOhneAbfrage(const QString &text);
    void FensterZustanddefinieren();
    // Shown by the sign-in, a station link or the "Stationen" heading: the room plan's poller runs.
    void Form_Activate();
    void TimerTischauswahl_Timer();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

namespace mdlDatenbanken {

// Rebuilds the table pictures of a form from TabellePicTisch for one station, in table order,
// and makes the form visible. A database error shows the common message; the pictures made so
// far stay.
void TischeLaden(TischFormular *frm, const QString &VarStation);

} // namespace mdlDatenbanken

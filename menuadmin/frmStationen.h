#pragma once

#include "common/Einzelfenster.h"
#include "order/frmRaum.h"

#include <QPointer>
#include <QWidget>

class Bildfeld;
class QFrame;
class QLabel;
class QTreeWidget;
class SSTab;

// The stations administration pane: the station list with its settled turnover, and the
// table-layout editor that moves and sizes the tables of a station on its room picture.
class frmStationen : public QWidget, public TischFormular, public Einzelfenster<frmStationen>
{
    Q_OBJECT
public:
    // Created on first use: laid out over the work area, then its station list is filled.
    // Once, right after the first instanz() made the screen.
    void einrichten();
    explicit frmStationen(QWidget *eltern = nullptr);

    SSTab *SSTabStationen = nullptr;     // tabs "Stationen" and "Stationsdetails"
    QTreeWidget *ListViewStationen = nullptr;
    QFrame *picLokal = nullptr;
    Bildfeld *imgLokal = nullptr;
    QLabel *lblmarkierung = nullptr;

    // Grab offset of a drag and the edge being resized (3 width, 4 height, 0 none yet).
    double GriffX = 0;
    double GriffY = 0;
    int GroessenModus = 0;
    // The page's pointer, which is also the resize flag: 0 normal, 9 west-east, 7 north-south.
    int MousePointer() const { return m_zeiger; }

    QWidget *formular() override { return this; }
    QWidget *tischBehaelter() override;
    QPoint tischUrsprung() override { return QPoint(0, 0); }
    void tischAngelegt(TischBild *bild) override;

    // The box being dragged, or nullptr.
    TischBild *gezogen() const { return m_gezogen; }

public slots:
    void ListeFuelen();
    void TabellePicTischSpeichern(const QString &VarPicTischTag, int VarIndex);
    void SSTabStationen_Click(int vorher);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zeigerSetzen(int zeiger);
    void markierungSetzen();
    void gedrueckt(TischBild *box, QMouseEvent *e);
    void bewegt(TischBild *box, QMouseEvent *e);
    void losgelassen(TischBild *box, QMouseEvent *e);
    void fallenlassen(const QPointF &global);

    int m_zeiger = 0;
    QPointer<TischBild> m_gezogen;
    QFrame *m_ziehRahmen = nullptr; // outline of the box while it is dragged
};

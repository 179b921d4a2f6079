#pragma once

#include "common/Einzelfenster.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableView;
class QTableWidget;

// The key panel of the order screen: main keys on the left, article keys in a grid.
class frmSchnellwahltaste : public QWidget, public Einzelfenster<frmSchnellwahltaste>
{
    Q_OBJECT
public:
    explicit frmSchnellwahltaste(QWidget *eltern = nullptr);

    QWidget *shpSchnellwahltaste = nullptr;
    QFrame *Picture1 = nullptr;
    QTableWidget *mshflgrdSchnellwahltaste = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QVector<QPushButton *> cmdWG;  // element 0: the hidden template
    QVector<QLineEdit *> Text1;    // element 0: the template of the PLU boxes
    QTableWidget *MSHFlexGrid1 = nullptr;
    QTableView *DataGrid1 = nullptr;

public slots:
    void WGFuehlen();
    void WarengroupeLaden(QWidget *frm);
    void TabelleArtikelTasten(const QString &VarWG);
    void FarbeAblesen(const QString &VarWG);
    void PLTAblesen(const QString &VarID);

public:
    QVariant VarMausTaste;          // main key under the mouse, empty for none
    double VarTastenAbstand = 0;    // gap between two main keys, twips
    int VarTasteGewaehlt = 1;       // the selected main key
    QString VarPLUGewaehlt;         // PLU of the article key being pressed

    // A press on an article key (the overlay): appends its PLU to the order line and books it.
    void artikelTasteGedrueckt();

protected:
    void showEvent(QShowEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void hauptTasteGedrueckt(int i);
    void hauptTasteLosgelassen(int i);
    void hauptTasteUeberfahren(int i);
    void scrollen(int wert);
    void overlayLegen(const QPoint &pos);
    bool m_ohneTastenGemeldet = false;
};

#pragma once

#include "frmRaum.h"

#include <QWidget>

class Bildfeld;
class QFrame;
class QTreeWidget;
class SSTab;

// The stations administration pane: the station list and the table-layout editor.
class frmStationen : public QWidget, public TischFormular
{
    Q_OBJECT
public:
    // Created on first use: laid out over the work area, then its station list is filled.
    static frmStationen *instanz();
    static bool geladen();
    explicit frmStationen(QWidget *eltern = nullptr);

    SSTab *SSTabStationen = nullptr;     // tabs "Stationen" and "Stationsdetails"
    QTreeWidget *ListViewStationen = nullptr;
    QFrame *picLokal = nullptr;
    Bildfeld *imgLokal = nullptr;

    QWidget *formular() override { return this; }
    QWidget *tischBehaelter() override;
    QPoint tischUrsprung() override { return QPoint(0, 0); }

public slots:
    void ListViewStationenFuellen();
};

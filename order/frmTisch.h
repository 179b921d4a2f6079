#pragma once

#include "common/Einzelfenster.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

// The item grid of the order screen with its view toggle and the table's sum.
class frmTisch : public QWidget, public Einzelfenster<frmTisch>
{
    Q_OBJECT
public:
    explicit frmTisch(QWidget *eltern = nullptr);

    QWidget *shpTisch = nullptr;
    QTableView *dgrTisch = nullptr;
    QPushButton *cmdTisch = nullptr;
    QLabel *lblTischSumme = nullptr;

public slots:
    void cmdTisch_Click();

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

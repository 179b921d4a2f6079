#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

// The item grid of the order screen with its view toggle and the table's sum.
class frmTisch : public QWidget
{
    Q_OBJECT
public:
    static frmTisch *instanz();
    static bool geladen();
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

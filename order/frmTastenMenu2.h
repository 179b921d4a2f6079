#pragma once

#include "common/Einzelfenster.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimer;

// The PLU keypad of the order screen with the order line txtPLU.
class frmTastenMenu2 : public QWidget, public Einzelfenster<frmTastenMenu2>
{
    Q_OBJECT
public:
    explicit frmTastenMenu2(QWidget *eltern = nullptr);

    QLineEdit *txtPLU = nullptr;
    QVector<QPushButton *> cmdTastenMenu2; // 0 to 15
    QTimer *TimerMenu2 = nullptr;
    QWidget *shpTastenMenu2 = nullptr;

public slots:
    void TimerMenu2_Timer();
    void TastenMenu2(const QVariant &VarTastenKey);
    void DatenFinden();
    void DatenEintragen(const QString &VarTastenText);

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ansichtWechseln();
    int MarkierteTaste = 13568; // the key under the mouse; 13568 matches none
};

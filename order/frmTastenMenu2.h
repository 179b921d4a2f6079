#pragma once

#include <QVariant>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimer;

// The PLU keypad of the order screen with the order line txtPLU.
class frmTastenMenu2 : public QWidget
{
    Q_OBJECT
public:
    static frmTastenMenu2 *instanz();
    static bool geladen();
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
};

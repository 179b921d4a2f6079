#pragma once

#include <QVariant>
#include <QVector>
#include <QWidget>

class QPushButton;

// The function keys of the order screen.
class frmTastenMenu1 : public QWidget
{
    Q_OBJECT
public:
    static frmTastenMenu1 *instanz();
    static bool geladen();
    explicit frmTastenMenu1(QWidget *eltern = nullptr);

    QVector<QPushButton *> cmdTastenMenu1; // 0 to 7
    QWidget *shpTastenMenu1 = nullptr;

public slots:
    void TastenMenu1(const QVariant &VarKeyCode);
    void BesetzteTische();
};

#pragma once

#include "common/Tastenblock.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;

// The voucher key pad of the checkout: amount and voucher number typed on large keys into the
// field last touched. It leaves the amount in the answer slot ("OkLeer" when it is empty and
// the pad stays open, "Abbrechen" when cancelled); the checkout does not read it.
class frmGutscheinTasten : public Tastenblock
{
    Q_OBJECT
public:
    explicit frmGutscheinTasten(QWidget *eltern = nullptr);
    ~frmGutscheinTasten() override;

    static frmGutscheinTasten *offen();

    QLabel *lblGutscheinBetrag = nullptr;
    QLineEdit *txtFeldBetrag = nullptr;
    QLabel *LabelGutscheinNr = nullptr;
    QLineEdit *txtFeldGutscheinNr = nullptr;
    QVector<QPushButton *> cmdTasten; // 0-9 digits, 10 "C", 11 ","

    QLineEdit *AktivesFeld = nullptr;

    void Tasten(qint16 VarTastenIndex);
    // The pad's keyboard: keypad digits into the active field, Delete empties it, Enter is "Ok",
    // Escape "Abbrechen". True for every key that counts.
    bool GutscheinTasteAbfragen(int VarKeyCode);

public slots:
    void cmdOk_Click();
    void cmdAbbrechen_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    bool tasteAbfragen(int code) override { return GutscheinTasteAbfragen(code); }
    QString eingabe() const override;

private:
    void auslegen();
    void tasteGedrueckt(int index);
};

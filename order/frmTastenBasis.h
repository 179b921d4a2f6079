#pragma once

#include "common/Tastenblock.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal number pad. A caller writes its prompt into Label1, shows the pad modally and reads
// TastenBasisAntwort() once it has closed: the digits entered, "Abbrechen", or "OkLeer".
// Each use is a new pad, so it always starts empty.
class frmTastenBasis : public Tastenblock
{
    Q_OBJECT
public:
    explicit frmTastenBasis(QWidget *parent = nullptr);
    ~frmTastenBasis() override;

    QPushButton *cmdTasten(int index) const { return m_cmdTasten.value(index); }
    QLineEdit *txtFeld = nullptr;
    QLabel *Label1 = nullptr;
    // The line the pad acts on, above the prompt.
    QLabel *lblPosten = nullptr;

    // Digit keys 0 to 9 append their digit, 10 ("C") empties the field.
    void Tasten(int VarTastenIndex);

    // The keyboard handler of the pad (keypad digits, Delete, Enter, Escape). True for every
    // key that counts.
    bool ZifferTaste(int code);

    // Asks with a new pad: clears the answer slot first, so no caller reads an old answer.
    // With posten, the pad names the line it acts on (see Posten).
    static QString Fragen(const QString &prompt, const QString &titel = QString(), const QString &posten = QString());
    // The text that names a line: its station and table, its quantity and its dish.
    static QString Posten(const QString &station, const QString &tisch, const QString &menge, const QString &gericht);

    // The answer slot of the number pads (the main window's tag text).
    static QString TastenBasisAntwort() { return antwort(); }
    static void TastenBasisAntwortSetzen(const QString &text) { antwortSetzen(text); }

    // The pad open at the moment, if any (tests drive it through this).
    static frmTastenBasis *offen();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool tasteAbfragen(int code) override { return ZifferTaste(code); }
    QString eingabe() const override;

private:
    void auslegen();
    void postenZeigen(const QString &posten);

    QVector<QPushButton *> m_cmdTasten;
};

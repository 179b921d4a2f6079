#pragma once

#include "menuadmin/Stammdialog.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QVariant;

// The dish dialog: creates a dish of the menu or changes the one selected on the menu page.
// Loaded afresh at each opening; ArtikelBearbeitenZeigen puts it into edit mode.
class frmGericht : public Stammdialog
{
    Q_OBJECT
public:
    explicit frmGericht(QWidget *eltern = nullptr);
    ~frmGericht() override;

    // The dialog that is open at the moment, or nullptr (tests answer it).
    static frmGericht *offen();

    QLineEdit *txtWarengruppe = nullptr;
    QLineEdit *txtPLU = nullptr;
    QLineEdit *txtGericht = nullptr;
    QLineEdit *txtEPREIS = nullptr;
    QLineEdit *txtMwSt = nullptr;
    QCheckBox *Check1 = nullptr;

    bool ArtikelBearbeitenModus = false;

    // Preselects the printer class and station printer of the dish's product group (its ID, or
    // without one its name in txtWarengruppe).
    void druckerDerGruppe(const QVariant &gruppenID);
    void ArtikelBearbeitenZeigen();
    bool ArtikelBearbeitenSpeichern();
    bool ArtikelNeuSpeichern();
    void ArtikelLoeschen();

    // The price as it is stored ("####.00"), or nothing for a text that is not an amount: digits,
    // optionally grouped by thousands points, a comma with one or two decimals, a leading minus.
    static std::optional<QString> preisText(const QString &eingabe);

public slots:
    void cmdSpeichern_Click();

protected:
    void showEvent(QShowEvent *e) override;
};

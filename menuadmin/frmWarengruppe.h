#pragma once

#include "menuadmin/Stammdialog.h"

#include <QVariant>

class Datensatz;
class QLineEdit;

// The product-group dialog: creates a group under a main group, renames a group together with
// its dishes, copies its printers into its dishes on request, deletes it with its dishes.
// Loaded afresh at each opening; WarengruppeBearbeitenZeigen puts it into edit mode.
class frmWarengruppe : public Stammdialog
{
    Q_OBJECT
public:
    explicit frmWarengruppe(QWidget *eltern = nullptr);
    ~frmWarengruppe() override;

    // The dialog that is open at the moment, or nullptr (tests answer it).
    static frmWarengruppe *offen();

    QLineEdit *txtHauptwarengruppen = nullptr;
    QLineEdit *txtWarengruppe = nullptr;

    bool WarengruppeBearbeitenModus = false;

    void WarengruppeBearbeitenZeigen();
    void WarengruppeNeuSpeichern();
    // The row ID of the group WarengruppeNeuSpeichern stored; invalid when it stored none.
    QVariant NeueGruppe;
    // True when the group row was overwritten (its dishes then carry the new name too).
    bool WarengruppeBearbeitenSpeichern();
    // Set by WarengruppeBearbeitenSpeichern when another group has the new name in any case.
    bool NameVergeben = false;
    // The next three act on the group row given (the selected node's) and its own dishes; they
    // throw DatenbankFehler: they run inside the transaction of the rename or of AllesLoeschen,
    // which reports the error and leaves group and dishes as they were.
    void ArtikelgruppeBearbeitenaendern(const Datensatz &gruppe);
    void WarengruppeLoeschen(const Datensatz &gruppe);
    void AlleGerichteLoeschen(const Datensatz &gruppe);
    void DruckereinstellungenSpeichern();
    void AllesLoeschen();

public slots:
    void cmdSpeichern_Click();

protected:
    void showEvent(QShowEvent *e) override;
};

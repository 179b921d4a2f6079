#include "menuadmin/frmWarengruppe.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/Steuerelemente.h"
#include "menuadmin/frmSpeisekarte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

using namespace Steuerelemente;

namespace {
QPointer<frmWarengruppe> s_offen;

// The selected node's text: the group being edited or deleted.
QString gewaehlt()
{
    return frmSpeisekarte::instanz()->gewaehlteWarengruppe();
}

// The group of the selected node, by its row; without one (a root) the first row of the name.
Datensatz gewaehlteGruppe()
{
    const QVariant id = frmSpeisekarte::instanz()->gewaehlteGruppenID();
    if (id.isValid() && !id.isNull())
        return Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Warengruppe WHERE ID = ?"), {id});
    return Datenbank::instanz().abfrage(
        QStringLiteral("SELECT * FROM Warengruppe WHERE WG = ? COLLATE NAMEN ORDER BY ID LIMIT 1"), {gewaehlt()});
}

// Whether another group than `id` has the name, in any letter case.
bool nameVergeben(const QString &name, const QVariant &id)
{
    return !Datenbank::instanz()
                .abfrage(QStringLiteral("SELECT ID FROM Warengruppe WHERE WG = ? COLLATE NAMEN AND ID IS NOT ? LIMIT 1"),
                         {name, id})
                .leer();
}

void vergebenMelden(const QString &name)
{
    Meldung::hinweis(QStringLiteral("Die Warengruppe: ") + name + QStringLiteral(" ist bereits vorhanden"));
}

// The dishes of a group: those of its name in any case; letter for letter only when another
// group has the name in other letters (data from before such names were refused), so that a
// change never reaches the other group's dishes.
QString eigeneGerichte(const Datensatz &gruppe)
{
    return nameVergeben(gruppe.text(QStringLiteral("WG")), gruppe.feld(QStringLiteral("ID")))
               ? QStringLiteral("WG = ? COLLATE BINARY")
               : QStringLiteral("WG = ? COLLATE NAMEN");
}
} // namespace

frmWarengruppe::frmWarengruppe(QWidget *eltern)
    : Stammdialog(QStringLiteral("frmWarengruppe"), QStringLiteral("Warengruppe"),
                  {QStringLiteral("Hauptwarengruppe:"), QStringLiteral("Warengruppe:")}, eltern)
{
    txtHauptwarengruppen = feld(QStringLiteral("txtHauptwarengruppen"), true);
    txtHauptwarengruppen->setEnabled(false);
    Farben::hintergrund(txtHauptwarengruppen, 0x80000011);
    txtWarengruppe = feld(QStringLiteral("txtWarengruppe"), true);

    auslegen({0.4, 8, 20, 2}, {txtHauptwarengruppen, txtWarengruppe});

    tabReihenfolge({ComboStationsDrucker, ComboBonDrucker, txtWarengruppe, cmdAbbrechen, cmdSpeichern});
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmWarengruppe::cmdSpeichern_Click);
}

frmWarengruppe::~frmWarengruppe() = default;

frmWarengruppe *frmWarengruppe::offen()
{
    return s_offen;
}

void frmWarengruppe::showEvent(QShowEvent *e)
{
    Stammdialog::showEvent(e);
    s_offen = this;
    // What is typed at once is the group's name.
    txtWarengruppe->setFocus();
}

void frmWarengruppe::WarengruppeBearbeitenZeigen()
{
    WarengruppeBearbeitenModus = true;
    try {
        const Datensatz rs = gewaehlteGruppe();
        if (rs.leer())
            return;
        txtWarengruppe->setText(rs.text(QStringLiteral("WG")));
        ComboStationsDrucker->setEditText(rs.text(QStringLiteral("Stationsdrucker")));
        ComboBonDrucker->setEditText(rs.text(QStringLiteral("Bondrucker")));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmWarengruppe::WarengruppeNeuSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const QString name = txtWarengruppe->text();
        if (nameVergeben(name, QVariant())) {
            vergebenMelden(name);
            return;
        }
        if (!Meldung::frage(QStringLiteral("Möchten Sie die Warengruppe „%1“ wirklich einfügen?").arg(name)))
            return;
        db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (IDWG, WG, Stationsdrucker, Bondrucker) "
                                     "VALUES (?, ?, ?, ?)"),
                      {txtHauptwarengruppen->text(), name, ComboStationsDrucker->currentText(),
                       ComboBonDrucker->currentText()});
        NeueGruppe = db.letzteId();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

bool frmWarengruppe::WarengruppeBearbeitenSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const Datensatz rs = gewaehlteGruppe();
        if (rs.leer())
            return false;
        // Refused like a new group of that name: two groups of one name could not be told apart.
        NameVergeben = nameVergeben(txtWarengruppe->text(), rs.feld(QStringLiteral("ID")));
        if (NameVergeben) {
            vergebenMelden(txtWarengruppe->text());
            return false;
        }
        if (!Meldung::frage(QStringLiteral("Möchten Sie die Daten überschreiben?")))
            return false;
        // The group and its dishes take the new name together, or neither does.
        Transaktion t;
        db.ausfuehren(QStringLiteral("UPDATE Warengruppe SET WG = ?, Stationsdrucker = ?, Bondrucker = ? WHERE ID = ?"),
                      {txtWarengruppe->text(), ComboStationsDrucker->currentText(), ComboBonDrucker->currentText(),
                       rs.feld(QStringLiteral("ID"))});
        ArtikelgruppeBearbeitenaendern(rs);
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

void frmWarengruppe::ArtikelgruppeBearbeitenaendern(const Datensatz &gruppe)
{
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET WG = ? WHERE ") + eigeneGerichte(gruppe),
                                    {txtWarengruppe->text(), gruppe.text(QStringLiteral("WG"))});
}

void frmWarengruppe::DruckereinstellungenSpeichern()
{
    try {
        Datenbank::instanz().ausfuehren(
            QStringLiteral("UPDATE Artikelgruppe SET Stationsdrucker = ?, Bondrucker = ? WHERE WG = ? COLLATE NAMEN"),
            {ComboStationsDrucker->currentText(), ComboBonDrucker->currentText(), txtWarengruppe->text()});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmWarengruppe::WarengruppeLoeschen(const Datensatz &gruppe)
{
    Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Warengruppe WHERE ID = ?"),
                                    {gruppe.feld(QStringLiteral("ID"))});
}

void frmWarengruppe::AlleGerichteLoeschen(const Datensatz &gruppe)
{
    Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE ") + eigeneGerichte(gruppe),
                                    {gruppe.text(QStringLiteral("WG"))});
}

void frmWarengruppe::AllesLoeschen()
{
    const QString name = gewaehlt();
    if (!Meldung::frage(QStringLiteral("Mit der Warengruppe „%1“ werden alle darin enthaltenen Artikel gelöscht. "
                                       "Möchten Sie trotzdem alles löschen?")
                            .arg(name)))
        return;
    try {
        // The group and its dishes go together, or nothing goes.
        Transaktion t;
        const Datensatz gruppe = gewaehlteGruppe();
        if (gruppe.leer()) {
            // A root without groups: the dishes filed under its name.
            Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE WG = ? COLLATE NAMEN"), {name});
        } else {
            WarengruppeLoeschen(gruppe);
            AlleGerichteLoeschen(gruppe);
        }
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmWarengruppe::cmdSpeichern_Click()
{
    // The name is kept as it reads: without blanks at its ends or invisible characters.
    txtWarengruppe->setText(Namen::normalisiert(txtWarengruppe->text()));
    if (txtWarengruppe->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss eine Warengruppe eingegeben werden"));
        return;
    }
    // The group's class goes into its dishes: none that no ticket takes.
    if (!bondruckerPruefen())
        return;
    if (WarengruppeBearbeitenModus) {
        // A refused name leaves the printers alone: they would go to the other group's dishes.
        if (!WarengruppeBearbeitenSpeichern() && NameVergeben) {
            frmSpeisekarte::instanz()->Warengruppe();
            accept();
            return;
        }
        if (Meldung::frage(QStringLiteral("Möchten Sie die Druckereinstellungen von der Warengruppe „%1“ für alle "
                                          "unterbefindlichen Gerichte übernehmen?")
                               .arg(txtWarengruppe->text())))
            DruckereinstellungenSpeichern();
    } else {
        WarengruppeNeuSpeichern();
    }
    frmSpeisekarte *seite = frmSpeisekarte::instanz();
    seite->Warengruppe();
    seite->Artikelgruppe(txtWarengruppe->text());
    // The new group stands open and chosen in the tree: its dishes are added next.
    if (NeueGruppe.isValid())
        seite->gruppeWaehlen(NeueGruppe);
    accept();
}

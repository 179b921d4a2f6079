#include "frmWarengruppe.h"

#include "Datenbank.h"
#include "Farben.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "frmSpeisekarte.h"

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

// Of several rows with one name, the first one counts.
Datensatz ersteGruppe(const QString &name)
{
    return Datenbank::instanz().abfrage(
        QStringLiteral("SELECT * FROM Warengruppe WHERE WG = ? COLLATE NAMEN ORDER BY ID LIMIT 1"), {name});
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
    ComboStationsDrucker->setFocus();
}

void frmWarengruppe::WarengruppeBearbeitenZeigen()
{
    WarengruppeBearbeitenModus = true;
    try {
        const Datensatz rs = ersteGruppe(gewaehlt());
        if (rs.leer())
            return;
        txtWarengruppe->setText(rs.text(QStringLiteral("WG")));
        ComboStationsDrucker->setEditText(rs.text(QStringLiteral("Stationsdrucker")));
        ComboBonDrucker->setEditText(rs.text(QStringLiteral("Bondrucker")));
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmWarengruppe::WarengruppeNeuSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const QString name = txtWarengruppe->text();
        if (!db.abfrage(QStringLiteral("SELECT ID FROM Warengruppe WHERE WG = ? COLLATE NAMEN"), {name}).leer()) {
            Meldung::hinweis(QStringLiteral("Die Warengruppe: ") + name + QStringLiteral(" ist bereits vorhanden"));
            return;
        }
        if (!Meldung::frage(QStringLiteral("Möchten Sie die Warengruppe: ''") + name
                            + QStringLiteral("'' wirklich einfügen")))
            return;
        db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (IDWG, WG, Stationsdrucker, Bondrucker) "
                                     "VALUES (?, ?, ?, ?)"),
                      {txtHauptwarengruppen->text(), name, ComboStationsDrucker->currentText(),
                       ComboBonDrucker->currentText()});
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

bool frmWarengruppe::WarengruppeBearbeitenSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const Datensatz rs = ersteGruppe(gewaehlt());
        if (rs.leer())
            return false;
        if (!Meldung::frage(QStringLiteral("Möchten Sie die Daten überschreiben")))
            return false;
        // The group and its dishes take the new name together, or neither does.
        Transaktion t;
        db.ausfuehren(QStringLiteral("UPDATE Warengruppe SET WG = ?, Stationsdrucker = ?, Bondrucker = ? WHERE ID = ?"),
                      {txtWarengruppe->text(), ComboStationsDrucker->currentText(), ComboBonDrucker->currentText(),
                       rs.feld(QStringLiteral("ID"))});
        ArtikelgruppeBearbeitenaendern();
        t.commit();
        return true;
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
        return false;
    }
}

void frmWarengruppe::ArtikelgruppeBearbeitenaendern()
{
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET WG = ? WHERE WG = ? COLLATE NAMEN"),
                                    {txtWarengruppe->text(), gewaehlt()});
}

void frmWarengruppe::DruckereinstellungenSpeichern()
{
    try {
        Datenbank::instanz().ausfuehren(
            QStringLiteral("UPDATE Artikelgruppe SET Stationsdrucker = ?, Bondrucker = ? WHERE WG = ? COLLATE NAMEN"),
            {ComboStationsDrucker->currentText(), ComboBonDrucker->currentText(), txtWarengruppe->text()});
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmWarengruppe::WarengruppeLoeschen()
{
    const Datensatz rs = ersteGruppe(gewaehlt());
    if (!rs.leer())
        Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Warengruppe WHERE ID = ?"),
                                        {rs.feld(QStringLiteral("ID"))});
}

void frmWarengruppe::AlleGerichteLoeschen()
{
    Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE WG = ? COLLATE NAMEN"), {gewaehlt()});
}

void frmWarengruppe::AllesLoeschen()
{
    const QString name = gewaehlt();
    if (!Meldung::frage(QStringLiteral("Mit der Warengruppe: ''") + name
                        + QStringLiteral("'' werden alle darin enthaltenen Artikel gelöscht.")
                        + QStringLiteral(" Möchten Sie trotzdem alles löschen")))
        return;
    try {
        // The group and its dishes go together, or nothing goes.
        Transaktion t;
        WarengruppeLoeschen();
        AlleGerichteLoeschen();
        t.commit();
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmWarengruppe::cmdSpeichern_Click()
{
    if (WarengruppeBearbeitenModus) {
        WarengruppeBearbeitenSpeichern();
        if (Meldung::frage(QStringLiteral("Möchten Sie die Druckereinstellungen von der Warengruppe: ''")
                           + txtWarengruppe->text()
                           + QStringLiteral("'' für alle unterbefindlichen Gerichte übernehmen")))
            DruckereinstellungenSpeichern();
    } else {
        WarengruppeNeuSpeichern();
    }
    frmSpeisekarte *seite = frmSpeisekarte::instanz();
    seite->Warengruppe();
    seite->Artikelgruppe(txtWarengruppe->text());
    accept();
}

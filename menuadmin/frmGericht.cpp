/*
 * Edits one dish row of the Artikelgruppe table, either a new one or the one selected on the menu
 * page. ArtikelBearbeitenZeigen loads the selected row and switches to edit mode, and
 * druckerDerGruppe presets the printers from a product group. cmdSpeichern_Click checks the
 * fields, the price and the printer class, then saves through ArtikelBearbeitenSpeichern or
 * ArtikelNeuSpeichern. Both write every column via werteVon, in the order of Spalten with IDWG
 * last. After a save it refreshes the menu page's list for the dish's group and closes, and offen
 * gives the dialog shown last while that dialog exists.
 */
#include "menuadmin/frmGericht.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Lesbarkeit.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/Steuerelemente.h"
#include "menuadmin/frmSpeisekarte.h"
#include "menuadmin/Hauptgruppe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

using namespace Steuerelemente;

namespace {
// Set on each show; the QPointer turns null when that dialog is destroyed, so offen never hands
// out a deleted one.
QPointer<frmGericht> s_offen;

// The columns a save writes, in the order of the table below them.
const QStringList Spalten = {QStringLiteral("WG"),     QStringLiteral("PLU"),        QStringLiteral("Gericht"),
                             QStringLiteral("Extra"),  QStringLiteral("EPREIS"),     QStringLiteral("MwSt"),
                             QStringLiteral("Bondrucker"), QStringLiteral("Stationsdrucker")};

QString text(const Datensatz &rs, const QString &spalte)
{
    return rs.feld(spalte).toString();
}
} // namespace

frmGericht::frmGericht(QWidget *eltern)
    : Stammdialog(QStringLiteral("frmGericht"), QStringLiteral("Gericht"),
                  {QStringLiteral("Warengruppe:"), QStringLiteral("PLU:"), QStringLiteral("Gericht:"),
                   QStringLiteral("Verkaufpreis:"), QStringLiteral("MwSt:")},
                  eltern)
{
    // The fifth label, MwSt, gets its own font over the one the base constructor set.
    schrift(lblFieldLabel.at(4), QStringLiteral("MS Sans Serif"), 9.75);
    Lesbarkeit::mindestens(lblFieldLabel.at(4));
    // The group field is bold and disabled, so it cannot be typed into and is left out of the Tab
    // order below.
    txtWarengruppe = feld(QStringLiteral("txtWarengruppe"), true);
    txtWarengruppe->setEnabled(false);
    Farben::hintergrund(txtWarengruppe, 0x80000011);
    txtPLU = feld(QStringLiteral("txtPLU"), false);
    txtGericht = feld(QStringLiteral("txtGericht"), false);
    txtEPREIS = feld(QStringLiteral("txtEPREIS"), false);
    txtMwSt = feld(QStringLiteral("txtMwSt"), false);
    // The check box lies outside the frame, in the button row; auslegen does not place it.
    Check1 = neu<QCheckBox>(this, QStringLiteral("Check1"));
    beschriften(Check1, QStringLiteral("Extras für das Gericht aktivieren"));

    // Half the client height, rows a twelfth of the frame, gaps a fortieth, printer rows one unit
    // below the fields; m_einheit is only valid after this call.
    auslegen({0.5, 12, 40, 1}, {txtWarengruppe, txtPLU, txtGericht, txtEPREIS, txtMwSt});
    Lage::links(Check1, m_einheit);
    Lage::oben(Check1, Lage::oben(cmdSpeichern));
    // It reaches to one unit before Speichern.
    Lage::breite(Check1, Lage::links(cmdSpeichern) - 2 * m_einheit);
    Lage::hoehe(Check1, std::max(255.0, Lage::hoehe(cmdSpeichern)));
    Lesbarkeit::mindestens(Check1);

    tabReihenfolge({txtPLU, txtGericht, txtEPREIS, txtMwSt, cmdSpeichern, cmdAbbrechen, ComboBonDrucker,
                    ComboStationsDrucker, Check1});
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmGericht::cmdSpeichern_Click);
}

frmGericht::~frmGericht() = default;

frmGericht *frmGericht::offen()
{
    return s_offen;
}

void frmGericht::showEvent(QShowEvent *e)
{
    Stammdialog::showEvent(e);
    // Recorded on show, not on construction, so offen only finds a dialog that has been shown.
    s_offen = this;
    txtPLU->setFocus();
}

std::optional<QString> frmGericht::preisText(const QString &eingabe)
{
    // A point where the comma belongs ("1.50", "12.5") or a number in another notation ("1e3")
    // would be read as a different amount: only the German amount form passes.
    static const QRegularExpression form(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)?(,\\d{1,2})?$"));
    // For example, "1.250,00" and "12,5" pass; "1.50" fails because a point must be followed by
    // exactly three digits, and "1e3" fails as well.
    const QString t = eingabe.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    // A text of the right form must also be read as an amount within ±PreisHoechstens; the result
    // is that amount written in Betrag's OhneNull pattern.
    const std::optional<Betrag> b = Betrag::lesen(t);
    if (!b || *b > Betrag::PreisHoechstens || *b < -Betrag::PreisHoechstens)
        return std::nullopt;
    return b->text(Betrag::Muster::OhneNull);
}

void frmGericht::ArtikelBearbeitenZeigen()
{
    // Set before loading, so a later save changes this row instead of adding one; it stays set
    // even if the query fails.
    ArtikelBearbeitenModus = true;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Artikelgruppe WHERE PLU = ?"),
                                                          {frmSpeisekarte::instanz()->gewaehltePLU()});
        txtWarengruppe->setText(text(rs, QStringLiteral("WG")));
        txtPLU->setText(text(rs, QStringLiteral("PLU")));
        txtGericht->setText(text(rs, QStringLiteral("Gericht")));
        txtEPREIS->setText(text(rs, QStringLiteral("EPREIS")));
        txtMwSt->setText(text(rs, QStringLiteral("MwSt")));
        // setEditText shows the stored printer even when the combo does not list it.
        ComboStationsDrucker->setEditText(text(rs, QStringLiteral("Stationsdrucker")));
        ComboBonDrucker->setEditText(text(rs, QStringLiteral("Bondrucker")));
        Check1->setChecked(rs.janein(QStringLiteral("Extra")));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmGericht::druckerDerGruppe(const QVariant &gruppenID)
{
    // A new dish prints where its group prints; a group without a class keeps the dialog's first one.
    try {
        // Without an ID, the first group row of the shown name decides, compared with the NAMEN
        // collation.
        const Datensatz rs =
            gruppenID.isNull()
                ? Datenbank::instanz().abfrage(QStringLiteral("SELECT Bondrucker, Stationsdrucker FROM Warengruppe "
                                                              "WHERE WG = ? COLLATE NAMEN ORDER BY ID LIMIT 1"),
                                               {txtWarengruppe->text()})
                : Datenbank::instanz().abfrage(
                      QStringLiteral("SELECT Bondrucker, Stationsdrucker FROM Warengruppe WHERE ID = ?"), {gruppenID});
        // No group row leaves both combos as they are.
        if (rs.leer())
            return;
        for (const auto &[combo, spalte] : {std::pair{ComboBonDrucker, QStringLiteral("Bondrucker")},
                                            std::pair{ComboStationsDrucker, QStringLiteral("Stationsdrucker")}}) {
            const QString wert = text(rs, spalte);
            // An empty column keeps the combo's current choice.
            if (wert.isEmpty())
                continue;
            // MatchFixedString ignores case, so the item is selected only when its text is exactly
            // equal: a stored "bon" against a listed "Bon" goes into the edit field as "bon".
            const int i = combo->findText(wert, Qt::MatchFixedString);
            if (i >= 0 && combo->itemText(i) == wert)
                combo->setCurrentIndex(i);
            else
                combo->setEditText(wert);
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

namespace {

// The columns a save writes, with the main group last: it follows the dish's product group.
QVariantList werteVon(const frmGericht &d, const QVariant &bisherigeHauptgruppe)
{
    // The main group comes from the product group's name, so a group under the drinks root gives
    // Getränke; for an unknown name the row's previous group is kept, and without one the dish
    // counts as food.
    QString idwg = Hauptgruppe::vonWarengruppe(d.txtWarengruppe->text()).value_or(bisherigeHauptgruppe.toString());
    if (idwg.isEmpty())
        idwg = Hauptgruppe::Speisen;
    // The price is stored in its normalised form when it passes preisText, otherwise as typed.
    return {d.txtWarengruppe->text(),
            d.txtPLU->text(),
            d.txtGericht->text(),
            d.Check1->isChecked() ? 1 : 0,
            frmGericht::preisText(d.txtEPREIS->text()).value_or(d.txtEPREIS->text()),
            d.txtMwSt->text(),
            d.ComboBonDrucker->currentText(),
            d.ComboStationsDrucker->currentText(),
            idwg};
}

QStringList spaltenMitHauptgruppe()
{
    // IDWG comes last, matching the last value of werteVon.
    return Spalten + QStringList{QStringLiteral("IDWG")};
}

void ueberschreiben(qint64 rowid, const QVariantList &werte)
{
    QStringList zuweisungen;
    for (const QString &s : spaltenMitHauptgruppe())
        zuweisungen << s + QStringLiteral(" = ?");
    QVariantList p = werte;
    // The row id is the last parameter, after the nine column values.
    p << rowid;
    Datenbank::instanz().ausfuehren(
        QStringLiteral("UPDATE Artikelgruppe SET %1 WHERE rowid = ?").arg(zuweisungen.join(QStringLiteral(", "))), p);
}

void einfuegen(const QVariantList &werte)
{
    const QStringList spalten = spaltenMitHauptgruppe();
    QStringList fragen;
    // One placeholder per column, nine in all.
    for (int i = 0; i < spalten.size(); ++i)
        fragen << QStringLiteral("?");
    Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Artikelgruppe (%1) VALUES (%2)")
                                        .arg(spalten.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))),
                                    werte);
}

} // namespace

bool frmGericht::ArtikelBearbeitenSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        // The dish being changed, read before anything is written.
        const Datensatz alt = db.abfrage(QStringLiteral("SELECT rowid, IDWG FROM Artikelgruppe WHERE PLU = ?"),
                                         {frmSpeisekarte::instanz()->gewaehltePLU()});
        const qint64 altRowid = alt.feld(0).toLongLong();
        // Any row that already carries the number now typed in the PLU field.
        const Datensatz gefunden = db.abfrage(QStringLiteral("SELECT rowid, PLU, Gericht FROM Artikelgruppe WHERE PLU = ?"),
                                              {txtPLU->text()});
        const QVariantList werte = werteVon(*this, alt.feld(QStringLiteral("IDWG")));
        // The typed number is unused, so the dish moves to it: its old row is deleted and a new
        // one inserted.
        if (gefunden.leer()) {
            Meldung::hinweis(QStringLiteral("nicht gefunden"));
            if (!Meldung::frage(QStringLiteral("PLU wurde geändert. Möchten Sie die Daten trotzdem Speichern?")))
                return false;
            // Delete and insert run in one Transaktion, committed only after the insert.
            Transaktion t;
            db.ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE rowid = ?"), {altRowid});
            einfuegen(werte);
            t.commit();
            return true;
        }
        Meldung::hinweis(QStringLiteral("gefunden"));
        const qint64 zielRowid = gefunden.feld(0).toLongLong();
        if (zielRowid != altRowid) {
            // The number belongs to another dish, which the save would replace: the question names
            // it, and only a deliberate Yes replaces it.
            if (!Meldung::frageVorgabeNein(QStringLiteral("Die PLU = %1 gehört bereits zum Gericht „%2“. Möchten Sie "
                                                          "dieses Gericht wirklich durch die geänderten Daten ersetzen?")
                                               .arg(gefunden.text(QStringLiteral("PLU")),
                                                    gefunden.text(QStringLiteral("Gericht")))))
                return false;
        } else if (!Meldung::frage(
                       QStringLiteral("Die Daten wurden geändert. Möchten Sie die Daten trotzdem überschreiben?"))) {
            return false;
        }
        Transaktion t;
        // The number stays unique: the other dish's row takes the changed dish.
        if (zielRowid != altRowid)
            db.ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE rowid = ?"), {altRowid});
        // The target row, whether the dish's own or the other one, gets every column, including
        // the new main group.
        ueberschreiben(zielRowid, werte);
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        // A database error is shown and counts as not saved, so the dialog stays open.
        FehlerZeigen(f);
        return false;
    }
}

bool frmGericht::ArtikelNeuSpeichern()
{
    try {
        Datenbank &db = Datenbank::instanz();
        // An existing row with the typed number supplies the previous main group for werteVon.
        const Datensatz gefunden =
            db.abfrage(QStringLiteral("SELECT rowid, IDWG FROM Artikelgruppe WHERE PLU = ?"), {txtPLU->text()});
        const QVariantList werte = werteVon(*this, gefunden.leer() ? QVariant() : gefunden.feld(QStringLiteral("IDWG")));
        if (gefunden.leer()) {
            if (!Meldung::frage(QStringLiteral("Möchten Sie die neuen Daten Speichern?")))
                return false;
            // A new number needs only one INSERT, so no transaction is opened.
            einfuegen(werte);
            return true;
        }
        if (!Meldung::frage(QStringLiteral("Die PLU = %1 ist bereits vorhanden. Möchten Sie die Daten trotzdem überschreiben?")
                                .arg(txtPLU->text())))
            return false;
        // An existing number is overwritten in place after the question, so its row id is kept.
        ueberschreiben(gefunden.feld(0).toLongLong(), werte);
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

void frmGericht::ArtikelLoeschen()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const Datensatz rs = db.abfrage(QStringLiteral("SELECT rowid, WG, PLU, Gericht, EPREIS, MwSt FROM Artikelgruppe "
                                                       "WHERE PLU = ?"),
                                        {frmSpeisekarte::instanz()->gewaehltePLU()});
        // A selected number without a row deletes nothing and asks nothing.
        if (rs.leer())
            return;
        if (!Meldung::frage(QStringLiteral("Möchten Sie die PLU = %1 mit allen zugehörigen Daten wirklich löschen?")
                                .arg(text(rs, QStringLiteral("PLU")))))
            return;
        // Deleted by rowid, the first column of the row read above.
        db.ausfuehren(QStringLiteral("DELETE FROM Artikelgruppe WHERE rowid = ?"), {rs.feld(0)});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmGericht::cmdSpeichern_Click()
{
    // The dish's name is kept as it reads: without blanks at its ends or invisible characters.
    txtGericht->setText(Namen::normalisiert(txtGericht->text()));
    // Empty means no character at all: blanks pass.
    if (txtPLU->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss eine Artikelnummer eingegeben werden"));
        return;
    }
    // Checked after normalising, so a name of only blanks counts as empty.
    if (txtGericht->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss ein Gericht eingegeben werden"));
        return;
    }
    if (txtEPREIS->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss der Verkaufpreis eingegeben werden"));
        return;
    }
    if (txtMwSt->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss der Mehrwertsteuersatz eingegeben werden"));
        return;
    }
    // For the message the price is read again: a readable amount outside ±PreisHoechstens is
    // called too large, and anything else that failed, such as "1.50", no amount.
    if (!preisText(txtEPREIS->text())) {
        const std::optional<Betrag> b = Betrag::lesen(txtEPREIS->text());
        const bool zuGross = b && (*b > Betrag::PreisHoechstens || *b < -Betrag::PreisHoechstens);
        Meldung::hinweis(QStringLiteral("Der Verkaufpreis \"%1\" %2. Bitte geben Sie ihn mit Komma ein, z. B. 12,50 "
                                        "oder 1.250,00 (höchstens zwei Nachkommastellen, höchstens %3).")
                             .arg(txtEPREIS->text(), zuGross ? QStringLiteral("ist zu groß") : QStringLiteral("ist kein Betrag"),
                                  Betrag::PreisHoechstens.text()));
        return;
    }
    // The printer class is checked last, after all field checks have passed.
    if (!bondruckerPruefen())
        return;
    // Edit mode replaces or moves the loaded row; otherwise the typed number decides between
    // insert and overwrite.
    const bool gespeichert = ArtikelBearbeitenModus ? ArtikelBearbeitenSpeichern() : ArtikelNeuSpeichern();
    // A declined question or an error leaves the dialog open with its input.
    if (!gespeichert)
        return;
    // The menu page reloads the list of the dish's group before the dialog closes.
    frmSpeisekarte::instanz()->Artikelgruppe(txtWarengruppe->text());
    accept();
}

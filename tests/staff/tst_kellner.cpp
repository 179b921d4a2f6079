/*
 * Drives the staff list page frmKellner through its list widget and menus and checks what ends up
 * stored. init gives every test the same start: a fresh Kasse signed in with code 1111, the rows
 * Chef, Anna and Bert in that order, the page instance shown and the message log emptied; cleanup
 * deletes only the Kasse. Clicks go through klick at points that bild and worte read from the cell
 * rectangles, so they follow whatever column widths the page sets. Rights are set through
 * nurRechte before an action. The codes handed to Kasse::pin2Antworten before an action decide
 * what the second-code dialog gets, and an empty list leaves the action undone.
 */
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "Mitarbeiter.h"
#include "order/frmRaum.h"
#include "staff/frmKellnerKartei.h"
#include "staff/modListItemHitTest.h"
#include "staff/modListSubItemCheck.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Mitarbeiter;
using Steuerelemente::tag;

namespace {

// The five rights nurRechte writes for Chef, each to 1 or 0; a right not in this array keeps the
// value it already had.
const char *const Verwaltungsrechte[] = {"MitarbeiterVerwaltungUneingeschrenkt",
                                         "MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten",
                                         "MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten",
                                         "AndereMitarbeiterSperren", "StationAktivierenDeaktivieren"};

// Spots of a list cell: its picture sits at the left of the cell, its words right of it.
QPoint bild(QTreeWidget *l, int zeile, int spalte)
{
    // Picture spot: 11 px right of the cell's left edge, at its vertical centre, so a cell
    // starting at x 150 gives x 161. The activation box of column 0 is hit three pixels further
    // left, at left + 8.
    const QRect r = l->visualRect(l->model()->index(zeile, spalte));
    return QPoint(r.left() + 11, r.center().y());
}
QPoint worte(QTreeWidget *l, int zeile, int spalte)
{
    // Words spot: 45 px right of the left edge, past the picture; for the same cell this gives x
    // 195.
    const QRect r = l->visualRect(l->model()->index(zeile, spalte));
    return QPoint(r.left() + 45, r.center().y());
}

void klick(QTreeWidget *l, QPoint p, Qt::MouseButton knopf = Qt::LeftButton)
{
    // Press and release with no modifier on the viewport; the points are viewport coordinates, the
    // same ones visualRect returns, so no mapping is needed.
    QTest::mouseClick(l->viewport(), knopf, {}, p);
}

QString status(const QString &name)
{
    // Reads the stored Status text of the named row, so a test checks the table and not the list's
    // tick.
    return feld(name, "Status").toString();
}

} // namespace

class TstKellner : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;
    // The page under test. It is set in init and set again in leereTabelle after the Kasse is
    // replaced, and it is never deleted here.
    frmKellner *k = nullptr;
    QTreeWidget *liste() { return k->ListViewKellner; }

    // The signed-in Chef with only the given staff rights.
    static void nurRechte(const QStringList &rechte)
    {
        // Each of the five rights gets 1 if listed and 0 otherwise. For example,
        // nurRechte({"AndereMitarbeiterSperren"}) leaves Chef with only that one of the five, and
        // an empty list clears all five.
        for (const char *r : Verwaltungsrechte)
            Kasse::recht("Chef", QString::fromLatin1(r), rechte.contains(QString::fromLatin1(r)) ? 1 : 0);
    }

private slots:
    void init()
    {
        kasse = new Kasse;
        // Signs in with 1111; the tests treat the signed-in employee as the row Chef, which is row
        // 0 of the list.
        Kasse::anmelden("1111");
        // Anna has the status exactly "aktiviert" and the station Gastraum set, so she is ticked
        // and her Gastraum cell is active.
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000", {"Gastraum"});
        // Bert's status differs from Anna's only in its capital A. fuellen expects this row
        // unticked, because only the exact text "aktiviert" ticks.
        Mitarbeiter::kellner("Bert", "Aktiviert", "8888", "8000");
        k = frmKellner::instanz();
        // Shown so the list has a real viewport and geometry for the clicks and the column widths.
        k->show();
        // Drops the messages from the setup, so each test compares only the messages its own
        // actions gave.
        Meldung::protokollLeeren();
    }
    void cleanup()
    {
        // Only the Kasse is deleted and its pointer reset; the page pointer k is set again by the
        // next init.
        delete kasse;
        kasse = nullptr;
    }

    // Rows in table order; ticked only for "aktiviert" exactly; a cell per station column.
    void fuellen()
    {
        // Chef, Anna and Bert: the three rows init leaves.
        QCOMPARE(liste()->topLevelItemCount(), 3);
        QTreeWidgetItem *anna = liste()->topLevelItem(1);
        QCOMPARE(anna->text(0), QString("Anna"));
        QCOMPARE(anna->checkState(0), Qt::Checked);
        QCOMPARE(liste()->topLevelItem(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(anna->text(1), QString("aktiviert"));
        // A station cell's picture key is "1A" when the station is set and "0A" when it is not,
        // alongside the same state in words.
        QCOMPARE(anna->data(1, modListItemHitTest::BildSchluesselRolle).toString(), QString("1A"));
        QCOMPARE(anna->text(2), QString("deaktiviert"));
        QCOMPARE(anna->data(2, modListItemHitTest::BildSchluesselRolle).toString(), QString("0A"));
        // Column 2 is the Biergarten station. Anna was given only Gastraum, so her cell there
        // reads deaktiviert.
        QCOMPARE(liste()->headerItem()->text(2), QString("Biergarten"));
        // Widths are shares of the viewport: 30 % for names, 10 % for the first station and the
        // rest for the last, so the three add up to W exactly. For W = 605: qRound(181.5) = 182,
        // qRound(60.5) = 61, and 605 − 182 − 61 = 362.
        const int W = liste()->maximumViewportSize().width();
        QCOMPARE(liste()->columnWidth(0), qRound(0.3 * W));
        QCOMPARE(liste()->columnWidth(1), qRound(0.1 * W));
        QCOMPARE(liste()->columnWidth(2), W - qRound(0.3 * W) - qRound(0.1 * W));
        // The page takes exactly the frame of the room page.
        QVERIFY(k->geometry() == frmRaum::instanz()->geometry());
    }

    // An empty table: no rows and no headers; they come with the first fill that meets a row.
    void leereTabelle()
    {
        // A new Kasse replaces the one from init, and the page instance is fetched again for it.
        delete kasse;
        kasse = new Kasse;
        k = frmKellner::instanz();
        // Removes every row, Chef included, so the fill meets an empty table.
        Datenbank::instanz().ausfuehren("DELETE FROM Kellner");
        k->ListViewKellnerFuelen();
        QCOMPARE(liste()->topLevelItemCount(), 0);
        // With no row, the header stays hidden and no columns are set up.
        QVERIFY(liste()->isHeaderHidden());
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        k->ListViewKellnerFuelen();
        QVERIFY(!liste()->isHeaderHidden());
        // One row added and the list filled again: the name column plus the two station columns
        // seen in fuellen.
        QCOMPARE(liste()->columnCount(), 3);
    }

    // A name longer than its column wraps in its row, whole, and the row grows to hold it.
    void langerNameGanz()
    {
        const QString name = QStringLiteral("Maximiliane-Josephine von Hohenzollern-Sigmaringen");
        Mitarbeiter::kellner(name, "aktiviert", "9999", "9000");
        k->ListViewKellnerFuelen();
        QTreeWidgetItem *lang = liste()->topLevelItem(liste()->topLevelItemCount() - 1);
        QCOMPARE(lang->text(0), name);
        const QFontMetrics fm(liste()->font());
        const int platz = liste()->columnWidth(0);
        // Precondition: without a name wider than its column, the height check below would pass
        // without any wrapping.
        QVERIFY2(fm.horizontalAdvance(name) > platz, "the name must be longer than its column");
        const QRect zeile = liste()->visualItemRect(lang);
        // The height the name needs when wrapped at the column width less 40 px; the row must be
        // at least that tall.
        const QRect noetig = fm.boundingRect(QRect(0, 0, platz - 40, 10000), Qt::TextWordWrap, name);
        QVERIFY2(zeile.height() >= noetig.height(),
                 qPrintable(QStringLiteral("Zeile %1 px, Name braucht %2 px").arg(zeile.height()).arg(noetig.height())));
        // The row must also be taller than the one-line Chef row, so the wrapping really made it
        // grow.
        QVERIFY(zeile.height() > liste()->visualItemRect(liste()->topLevelItem(0)).height());
    }

    // Each row gives where the point lies, the expected return value, the expected area code and
    // the expected column. Spots in column 0 return 1, spots in a station column return 2, and a
    // point under the last row returns 0 with both codes 0.
    void trefferTest_data()
    {
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<int>("treffer");
        QTest::addColumn<int>("bereich");
        QTest::addColumn<int>("zelle");
        QTest::newRow("Bild einer Zelle") << "bild" << 2 << 2 << 1;
        QTest::newRow("Worte einer Zelle") << "worte" << 2 << 1 << 1;
        QTest::newRow("Kontrollkaestchen") << "kaestchen" << 1 << 3 << 0;
        QTest::newRow("Name") << "name" << 1 << 1 << 0;
        QTest::newRow("unter der letzten Zeile") << "unten" << 0 << 0 << 0;
        QTest::newRow("neben den Spalten") << "neben" << 1 << 4 << 0;
    }

    void trefferTest()
    {
        QFETCH(QString, stelle);
        QFETCH(int, treffer);
        QFETCH(int, bereich);
        QFETCH(int, zelle);
        // Column 2 normally takes the rest of the viewport; at 60 px, free space appears right of
        // the columns for the "neben" point.
        liste()->setColumnWidth(2, 60);
        QPoint p;
        // The points are: the picture and the words of Anna's Gastraum cell, her box (picture spot
        // less 3 px), her name, 20 px under Bert's row, and 5 px from the viewport's right edge at
        // Anna's height.
        if (stelle == "bild")
            p = bild(liste(), 1, 1);
        else if (stelle == "worte")
            p = worte(liste(), 1, 1);
        else if (stelle == "kaestchen")
            p = bild(liste(), 1, 0) - QPoint(3, 0);
        else if (stelle == "name")
            p = worte(liste(), 1, 0);
        else if (stelle == "unten")
            p = QPoint(10, liste()->visualItemRect(liste()->topLevelItem(2)).bottom() + 20);
        else
            p = QPoint(liste()->viewport()->width() - 5, bild(liste(), 1, 0).y());
        // The codes start at -1, so the miss row passes only if the hit test itself writes 0 into
        // both.
        QTreeWidgetItem *z = nullptr;
        int nummer = -1, b = -1;
        // The point goes in through Masse::twips, not in pixels; the call also fills the item, the
        // column and the area.
        QCOMPARE(modListItemHitTest::ListItemHitTest(liste(), Masse::twips(p.x()), Masse::twips(p.y()), z, nummer, b),
                 treffer);
        QCOMPARE(b, bereich);
        QCOMPARE(nummer, zelle);
        // Every hit row names Anna's item; a miss leaves no item.
        QCOMPARE(z, treffer ? liste()->topLevelItem(1) : nullptr);
    }

    void umschalten()
    {
        using namespace modListSubItemCheck;
        QTreeWidgetItem *anna = liste()->topLevelItem(1);
        // The list form called with 2 and 1 toggles Anna's cell in column 1 (row index 1). That
        // cell was set, so the result is false and the picture key becomes "0A".
        QCOMPARE(SubItemCheckToggle(GetListSubItem(liste(), 2, 1)), std::optional<bool>(false));
        QCOMPARE(anna->data(1, modListItemHitTest::BildSchluesselRolle).toString(), QString("0A"));
        // The item form with column 1 toggles the same cell back: the result is true and the key
        // is "1A".
        QCOMPARE(SubItemCheckToggle(GetListSubItem(anna, 1)), std::optional<bool>(true));
        QCOMPARE(anna->data(1, modListItemHitTest::BildSchluesselRolle).toString(), QString("1A"));
        // No row for 9 and no column 7, so both calls give an empty result.
        QCOMPARE(SubItemCheckToggle(GetListSubItem(liste(), 9, 1)), std::optional<bool>());
        QCOMPARE(SubItemCheckToggle(GetListSubItem(anna, 7)), std::optional<bool>());
    }

    // Station cells: a release anywhere in the cell (picture, words, the free room at its right
    // end), only with the right; stored at once.
    void stationszelle_data()
    {
        QTest::addColumn<QStringList>("rechte");
        QTest::addColumn<QString>("wer");
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QStringList>("meldungen");
        // Unrestricted administration together with the station right.
        const QStringList alle = {"MitarbeiterVerwaltungUneingeschrenkt", "StationAktivierenDeaktivieren"};
        QTest::newRow("Bild") << alle << "Anna" << "bild" << true << QStringList{};
        QTest::newRow("Worte") << alle << "Anna" << "worte" << true << QStringList{};
        // rand: two pixels inside the bottom-right corner of Bert's cell, past the words.
        QTest::newRow("rechter Rand") << alle << "Bert" << "rand" << true << QStringList{};
        // Without StationAktivierenDeaktivieren the refusal message comes and nothing changes,
        // even with unrestricted administration.
        QTest::newRow("ohne Recht") << QStringList{"MitarbeiterVerwaltungUneingeschrenkt"} << "Anna" << "worte" << false
                                    << QStringList{Verweigert};
        // With the station right alone, Anna's row is refused because stationszelle gives her
        // unrestricted administration; Bert's row passes.
        QTest::newRow("eingeschraenkt, fremder Admin")
            << QStringList{"StationAktivierenDeaktivieren"} << "Anna" << "bild" << false << QStringList{Verweigert};
        QTest::newRow("eingeschraenkt") << QStringList{"StationAktivierenDeaktivieren"} << "Bert" << "bild" << true
                                        << QStringList{};
    }

    void stationszelle()
    {
        QFETCH(QStringList, rechte);
        QFETCH(QString, wer);
        QFETCH(QString, stelle);
        QFETCH(bool, geaendert);
        QFETCH(QStringList, meldungen);
        nurRechte(rechte);
        // Anna holds unrestricted administration in every row, so the rows differ only in the
        // signed-in rights.
        Kasse::recht("Anna", "MitarbeiterVerwaltungUneingeschrenkt", 1);
        const int zeile = wer == "Anna" ? 1 : 2;
        // The stored Gastraum state before the click: 1 for Anna and 0 for Bert, from init.
        const bool vorher = feld(wer, "Gastraum").toInt() != 0;
        const QRect zelle = liste()->visualRect(liste()->model()->index(zeile, 1));
        // The picture, the words or the bottom-right corner of column 1 in the chosen row.
        klick(liste(), stelle == "bild"    ? bild(liste(), zeile, 1)
                       : stelle == "worte" ? worte(liste(), zeile, 1)
                                           : QPoint(zelle.right() - 2, zelle.bottom() - 2));
        QCOMPARE(Meldung::texte(), meldungen);
        // Stored at once: the table flips when a change is expected and stays the same otherwise.
        // The list text and the picture key must show that same state.
        QCOMPARE(feld(wer, "Gastraum").toInt() != 0, geaendert ? !vorher : vorher);
        QTreeWidgetItem *z = liste()->topLevelItem(zeile);
        QCOMPARE(z->text(1), QString((geaendert ? !vorher : vorher) ? "aktiviert" : "deaktiviert"));
        QCOMPARE(z->data(1, modListItemHitTest::BildSchluesselRolle).toString(),
                 QString((geaendert ? !vorher : vorher) ? "1A" : "0A"));
        // A click in column 1 never touches Biergarten, which stays 0 for both rows.
        QCOMPARE(feld(wer, "Biergarten").toInt(), 0);
    }

    // The activation box: administrators are refused, the second code stores, "Abbrechen" and a
    // refusal turn the box back, and somebody stays active.
    void aktivierung_data()
    {
        // Columns: Chef's rights, the row clicked (0 Chef, 1 Anna, 2 Bert), the codes for the
        // dialog, whether the dialog opens, the stored status and tick afterwards, and the
        // messages.
        QTest::addColumn<QStringList>("rechte");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("statusNachher");
        QTest::addColumn<bool>("angehakt");
        QTest::addColumn<QStringList>("meldungen");
        const QStringList voll = {"MitarbeiterVerwaltungUneingeschrenkt"};
        // With unrestricted administration, Chef is himself an administrator: refused with a
        // message and no dialog.
        QTest::newRow("Admin") << voll << 0 << QStringList{} << false << "aktiviert" << true
                               << QStringList{"Dieser Mitarbeiter besitzt Admin-Rechte und kann nicht gesperrt werden."};
        QTest::newRow("sperren") << voll << 1 << QStringList{"2222"} << true << "deaktiviert" << false << QStringList{};
        QTest::newRow("Abbrechen") << voll << 1 << QStringList{} << true << "aktiviert" << true << QStringList{};
        // Bert's "Aktiviert" shows unticked, so a click ticks him, and the correct code stores the
        // exact "aktiviert".
        QTest::newRow("freischalten") << voll << 2 << QStringList{"2222"} << true << "aktiviert" << true
                                      << QStringList{};
        // With no rights at all, the action is refused before any dialog.
        QTest::newRow("ohne Recht") << QStringList{} << 1 << QStringList{} << false << "aktiviert" << true
                                    << QStringList{Verweigert};
        QTest::newRow("andere sperren") << QStringList{"AndereMitarbeiterSperren"} << 1 << QStringList{"2222"} << true
                                        << "deaktiviert" << false << QStringList{};
        // With only AndereMitarbeiterSperren, Chef is no administrator, so his own box can lock
        // him.
        QTest::newRow("eingeschraenkt, Chef selbst")
            << QStringList{"AndereMitarbeiterSperren"} << 0 << QStringList{"2222"} << true << "deaktiviert" << false
            << QStringList{};
    }

    void aktivierung()
    {
        QFETCH(QStringList, rechte);
        QFETCH(int, zeile);
        QFETCH(QStringList, codes);
        QFETCH(bool, dialog);
        QFETCH(QString, statusNachher);
        QFETCH(bool, angehakt);
        QFETCH(QStringList, meldungen);
        nurRechte(rechte);
        QTreeWidgetItem *z = liste()->topLevelItem(zeile);
        const QString name = z->text(0);
        bool gefragt = false;
        QString auftrag;
        // The callback runs only if the dialog opens; it records that it ran and the dialog's
        // order tag.
        if (dialog)
            Kasse::pin2Antworten(codes, [&] {
                gefragt = true;
                auftrag = tag(frmPin2::offen());
            });
        // Clicks the activation box, three pixels left of the picture spot of the row's name
        // column.
        klick(liste(), bild(liste(), zeile, 0) - QPoint(3, 0));
        QCOMPARE(gefragt, dialog);
        if (dialog)
            QCOMPARE(auftrag, QString("MitarbeiterSperren"));
        QCOMPARE(Meldung::texte(), meldungen);
        QCOMPARE(status(name), statusNachher);
        // After the dialog the page is active again and has refilled its rows.
        if (!dialog)
            QCOMPARE(liste()->currentItem(), z);
        QCoreApplication::processEvents(); // the page's activation after the dialog
        // The row is taken again, because the refill the events above trigger builds the rows
        // anew.
        z = liste()->topLevelItem(zeile);
        QCOMPARE(z->checkState(0) == Qt::Checked, angehakt);
    }

    // A table belongs to the very name its lines keep; a name that only looks or folds alike is
    // another person's.
    void tischGehoertNurGleichemNamen_data()
    {
        QTest::addColumn<QString>("kellner");
        QTest::addColumn<bool>("gehoert");
        QTest::newRow("derselbe") << "Jörg" << true;
        QTest::newRow("andere Schreibung") << "jÖRG" << false;
        QTest::newRow("anderer Name") << "Jürg" << false;
        QTest::newRow("Blank am Ende") << "Jörg " << false;
        // U+200B is a zero-width space, and o followed by U+0308 is the decomposed form of ö. Both
        // read like Jörg but must not match.
        QTest::newRow("unsichtbares Zeichen") << "J\u200Börg" << false;
        QTest::newRow("zerlegtes ö") << "Jo\u0308rg" << false;
    }
    void tischGehoertNurGleichemNamen()
    {
        QFETCH(QString, kellner);
        QFETCH(bool, gehoert);
        // One open table 12 in Gastraum for the exact name Jörg.
        Datenbank::instanz().ausfuehren("INSERT INTO OffeneTische (Kellner, Station, Tisch) VALUES ('Jörg', 'Gastraum', '12')");
        // Every row gets an answer; only the exact same string gives true.
        QCOMPARE(modRechte::TischGehoertKellner("12", kellner), std::optional<bool>(gehoert));
    }

    // Back from the second-code dialog the page refills as on activation: the red mark and the
    // remembered row are gone, and a right click on row 1 opens the pop-up again.
    void nachDialogWieAktiviert()
    {
        // A red mark on Chef's name that the refill must remove.
        liste()->topLevelItem(0)->setForeground(0, QColor(Qt::red));
        // Selects Bert. AusgewaehlterIndex is one higher than the row index, so row 2 gives 3.
        klick(liste(), worte(liste(), 2, 0));
        QCOMPARE(k->AusgewaehlterIndex, 3);
        // No code for the dialog, so the edit is not carried out.
        Kasse::pin2Antworten({});
        k->mnuBearbeiten->trigger();
        QCoreApplication::processEvents(); // the page's activation after the dialog
        // After the refill nothing is selected: 0.
        QCOMPARE(k->AusgewaehlterIndex, 0);
        QVERIFY(liste()->topLevelItem(0)->foreground(0).color() != QColor(Qt::red));
        klick(liste(), worte(liste(), 0, 0), Qt::RightButton);
        QVERIFY(k->mnuMitarbeiter->isVisible());
        // Hidden again so the open menu does not reach later tests.
        k->mnuMitarbeiter->hide();
    }

    // Locking the last active employee with unrestricted staff administration is refused and
    // nothing is stored; the box is ticked again.
    void letzterVerwalterNichtSperren()
    {
        // Anna also gets unrestricted administration.
        Kasse::recht("Anna", "MitarbeiterVerwaltungUneingeschrenkt", 1);
        Kasse::recht("Chef", "Status", "deaktiviert"); // signed in before he was locked
        // Refilled so the list shows the changed status. Anna is now the only active holder of
        // unrestricted administration.
        k->ListViewKellnerFuelen();
        // The correct code, so the refusal comes from the last-holder rule and not from the
        // dialog.
        Kasse::pin2Antworten({"2222"});
        klick(liste(), bild(liste(), 1, 0) - QPoint(3, 0));
        QCOMPARE(Meldung::texte(),
                 QStringList{"Dieser Mitarbeiter ist der letzte aktive Mitarbeiter mit uneingeschränkter "
                             "Mitarbeiterverwaltung. Ohne ihn könnte niemand mehr die Mitarbeiter verwalten; "
                             "die Änderung wird nicht gespeichert."});
        QCOMPARE(status("Anna"), QString("aktiviert"));
        // Ticked again at once, and still ticked after the page's activation has run.
        QCOMPARE(liste()->topLevelItem(1)->checkState(0), Qt::Checked);
        QCoreApplication::processEvents();
        QCOMPARE(liste()->topLevelItem(1)->checkState(0), Qt::Checked);
    }

    // Clearing the only ticked box with a correct code: message, ticked again, still active.
    void letzterAktiver()
    {
        // Every row but Chef is deactivated, so Chef is the only active employee.
        Datenbank::instanz().ausfuehren("UPDATE Kellner SET Status = 'deaktiviert' WHERE Mitarbeiter <> 'Chef'");
        k->ListViewKellnerFuelen();
        // Without unrestricted administration Chef is no administrator, so the admin refusal seen
        // in aktivierung does not apply and the last-active rule is reached.
        nurRechte({"AndereMitarbeiterSperren"});
        Kasse::pin2Antworten({"2222"});
        klick(liste(), bild(liste(), 0, 0) - QPoint(3, 0));
        QCOMPARE(Meldung::texte(), QStringList{"Es muss mindestes ein Kellner aktiv sein"});
        QCOMPARE(liste()->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(status("Chef"), QString("aktiviert"));
    }

    // Which order each action gives, by the signed-in employee's rights.
    void auftraege_data()
    {
        QTest::addColumn<QStringList>("rechte");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("auftrag"); // empty: refused
        const QStringList voll = {"MitarbeiterVerwaltungUneingeschrenkt"};
        const QStringList alle = {"MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten"};
        const QStringList seine = {"MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten"};
        // Unrestricted rights give the unrestricted orders; the all-records personal right gives
        // the personal-data orders.
        QTest::newRow("neu voll") << voll << "neu" << 1 << "NeuerMitarbeiterUneingeschrenkt";
        QTest::newRow("neu alle") << alle << "neu" << 1 << "NeuerMitarbeiterNurPersoenlicheDaten";
        // The own-record right gives no new employee.
        QTest::newRow("neu seine") << seine << "neu" << 1 << "";
        QTest::newRow("bearbeiten voll") << voll << "bearbeiten" << 1 << "MitarbeiterBearbeitenUneingeschrenkt";
        QTest::newRow("bearbeiten alle") << alle << "bearbeiten" << 1 << "MitarbeiterBearbeitenNurPersoenlicheDaten";
        // His own row, opened by a double click on the name.
        QTest::newRow("bearbeiten seine, eigene") << seine << "doppelklick" << 0
                                                  << "MitarbeiterBearbeitenNurPersoenlicheDaten";
        QTest::newRow("bearbeiten seine, fremde") << seine << "bearbeiten" << 1 << "";
        QTest::newRow("loeschen voll") << voll << "loeschen" << 1 << "MitarbeiterLoeschen";
        // With the all-records right, deleting is refused even for one's own row.
        QTest::newRow("loeschen alle, eigene") << alle << "loeschen" << 0 << "";
    }

    void auftraege()
    {
        QFETCH(QStringList, rechte);
        QFETCH(QString, aktion);
        QFETCH(int, zeile);
        QFETCH(QString, auftrag);
        nurRechte(rechte);
        // Selects the row first, so edit and delete act on it.
        klick(liste(), worte(liste(), zeile, 0));
        QString gegeben;
        // The callback is installed only when an order is expected; a refused action leaves
        // gegeben empty.
        if (!auftrag.isEmpty())
            Kasse::pin2Antworten({}, [&] { gegeben = tag(frmPin2::offen()); });
        if (aktion == "neu")
            k->mnuNeuerMitarbeiter->trigger();
        else if (aktion == "bearbeiten")
            k->mnuBearbeiten->trigger();
        else if (aktion == "loeschen")
            k->mnuLoeschen->trigger();
        else
            QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, worte(liste(), zeile, 0));
        QCOMPARE(gegeben, auftrag);
        QCOMPARE(Meldung::texte(), auftrag.isEmpty() ? QStringList{Verweigert} : QStringList{});
        // The dialog got no code, so no row is added or removed.
        QCOMPARE(anzahl(), 3);
    }

    // The pop-up after an activation: only over the remembered row 1 while it is selected; a
    // release beside the rows leaves only "Neuer Mitarbeiter".
    void popup()
    {
        // A right click on Bert's row, which is not the remembered row, opens no menu.
        klick(liste(), worte(liste(), 2, 0), Qt::RightButton);
        QVERIFY(!k->mnuMitarbeiter->isVisible());
        klick(liste(), worte(liste(), 0, 0), Qt::RightButton);
        QVERIFY(k->mnuMitarbeiter->isVisible());
        QVERIFY(k->mnuBearbeiten->isEnabled());
        k->mnuMitarbeiter->hide();

        // 20 px under the last row, where there is no row.
        const QPoint unten(10, liste()->visualItemRect(liste()->topLevelItem(2)).bottom() + 20);
        klick(liste(), unten);
        // The left click beside the rows clears ZeileGetroffen, and the menu then offers only a
        // new employee.
        QVERIFY(!k->ZeileGetroffen);
        QVERIFY(k->mnuNeuerMitarbeiter->isEnabled());
        QVERIFY(!k->mnuBearbeiten->isEnabled());
        QVERIFY(!k->mnuLoeschen->isEnabled());
        // A double click there opens nothing and gives no refusal.
        QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, unten);
        QVERIFY(Meldung::texte().isEmpty());
    }

    // The whole way: second code, card, save; the list is refilled. Then the delete.
    void neuUndLoeschen()
    {
        bool gespeichert = false;
        // After the code 2222, the callback schedules the card filling with a zero timer, so it
        // runs inside the card's own event loop once the card is the active modal widget.
        Kasse::pin2Antworten({"2222"}, [&] {
            QTimer::singleShot(0, [&] {
                auto *karte = qobject_cast<frmKellnerKartei *>(QApplication::activeModalWidget());
                // If there is no card, gespeichert stays false and the check below fails.
                if (!karte)
                    return;
                karte->txtVorname->setText("Carl");
                QTest::keyClicks(karte->txtPin1, "5151");
                QTest::keyClicks(karte->txtPin2, "5252");
                karte->cmdSpeichern->click();
                gespeichert = true;
            });
        });
        k->mnuNeuerMitarbeiter->trigger();
        QCoreApplication::processEvents(); // the page's activation after the dialog
        QVERIFY(gespeichert);
        // Chef, Anna, Bert and Carl, with Carl as the last row.
        QCOMPARE(anzahl(), 4);
        QCOMPARE(liste()->topLevelItem(3)->text(0), QString("Carl"));
        // Pin1 is stored as Codes::hash of the typed code, not as typed.
        QCOMPARE(feld("Carl", "Pin1").toString(), Codes::hash("5151"));

        // Carl is selected, then deleted after the same code, and the list is back to three rows.
        klick(liste(), worte(liste(), 3, 0));
        Kasse::pin2Antworten({"2222"});
        k->mnuLoeschen->trigger();
        QCOMPARE(anzahl(), 3);
        QCOMPARE(liste()->topLevelItemCount(), 3);
    }
};

QTEST_MAIN(TstKellner)
#include "tst_kellner.moc"

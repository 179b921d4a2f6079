// The menu page with its dish and product-group dialogs, on the demo menu.
#include "../shell/Kasse.h"

#include "common/Lage.h"
#include "common/Steuerelemente.h"
#include "Listen.h"
#include "menuadmin/frmGericht.h"
#include "menuadmin/frmSpeisekarte.h"
#include "menuadmin/frmWarengruppe.h"
#include "Testdaten.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Every query in these tests goes through the one object Datenbank::instanz() returns, so rows
// written here are the rows the page and its dialogs then show.
Datenbank &db()
{
    return Datenbank::instanz();
}

using Testdaten::zeilen;

// Collects the first-column text of a node's direct children in tree order; grandchildren are not
// visited, so the result describes one level only.
QStringList kinder(const QTreeWidgetItem *k)
{
    QStringList s;
    for (int i = 0; i < k->childCount(); ++i)
        s << k->child(i)->text(0);
    return s;
}

// Renders each top-level row of the dish list as "PLU|dish|price", e.g. "16|Helles 0,5l|3,80", so
// a whole list compares against one string list in display order.
QStringList zeilenDerListe(const frmSpeisekarte *sk)
{
    QStringList s;
    for (int i = 0; i < sk->ListViewArtikelgruppe->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *z = sk->ListViewArtikelgruppe->topLevelItem(i);
        s << z->text(0) + QLatin1Char('|') + z->text(1) + QLatin1Char('|') + z->text(2);
    }
    return s;
}

QTreeWidgetItem *knoten(const frmSpeisekarte *sk, const QString &text)
{
    // MatchRecursive searches the roots and every group below them; value(0) yields nullptr when
    // nothing matches, which callers check with QVERIFY or use as a truth value.
    const auto treffer = sk->TreeViewWarengruppe->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.value(0);
}

// A left click on a node, as the page receives it.
void klicken(frmSpeisekarte *sk, const QString &text)
{
    // The current item is set before the click handler runs, so the tree's selection and the
    // handler's argument agree as after a real mouse click; a missing node fails with its text in
    // the message.
    QTreeWidgetItem *k = knoten(sk, text);
    QVERIFY2(k, qPrintable(text));
    sk->TreeViewWarengruppe->setCurrentItem(k);
    sk->TreeViewWarengruppe_NodeClick(k);
}

void zeileWaehlen(frmSpeisekarte *sk, const QString &plu)
{
    // Searches column 0, the PLU column, with an exact match, so asking for "1" does not pick
    // "16".
    const auto treffer = sk->ListViewArtikelgruppe->findItems(plu, Qt::MatchExactly, 0);
    QVERIFY2(!treffer.isEmpty(), qPrintable(plu));
    // The found row becomes the current one, which the edit, delete and double-click actions then
    // work on.
    sk->ListViewArtikelgruppe->setCurrentItem(erstes(treffer));
}

// Runs `schritt` on the dialog once it is shown; a dialog still open afterwards is cancelled and
// `offenGeblieben` says so.
template <class D>
void imDialog(std::function<void(D *)> schritt, bool *offenGeblieben = nullptr)
{
    // A zero-delay timer fires only once control reaches an event loop, which happens while the
    // triggered action waits on the shown dialog; that is why callers arm imDialog before
    // triggering the menu item.
    QTimer::singleShot(0, [schritt, offenGeblieben] {
        D *d = D::offen();
        // Without a shown dialog the step cannot run, and going on would leave the test waiting,
        // so the run is aborted outright.
        if (!d)
            qFatal("dialog not shown");
        schritt(d);
        // Visibility is read after the step and before the forced reject, so a dialog that Save or
        // Escape closed reports false and one that a refusal kept open reports true.
        if (offenGeblieben)
            *offenGeblieben = d->isVisible();
        // Rejecting a dialog that is still up ends its wait, so the triggering call returns and
        // the test can go on.
        if (d->isVisible())
            d->reject();
    });
}

void ausfuellen(frmGericht *d, const QString &plu, const QString &gericht, const QString &preis, const QString &mwst)
{
    // Fills the four fields in the order the dialog checks them: PLU, dish name, unit price, VAT
    // rate.
    d->txtPLU->setText(plu);
    d->txtGericht->setText(gericht);
    d->txtEPREIS->setText(preis);
    d->txtMwSt->setText(mwst);
}

} // namespace

// QtTest runs each private slot as a test, calls init before and cleanup after every one, and runs
// a slot's _data twin first to supply the rows that QFETCH reads.
class TstSpeisekarte : public QObject
{
    Q_OBJECT
    std::unique_ptr<Kasse> kasse;
    // The menu page under test; init fetches it anew after each new till, so every test works on
    // the page of its own till.
    frmSpeisekarte *sk = nullptr;

private slots:
    void init()
    {
        // A new till for every test, so each test starts from the demo data however the one before
        // changed it.
        kasse = std::make_unique<Kasse>();
        sk = frmSpeisekarte::instanz();
        sk->show();
        // The message log is emptied here, so Meldung::texte() holds only what this test provoked.
        Meldung::protokollLeeren();
    }
    void cleanup()
    {
        // Scripted answers a test left unused are dropped, so the next test's questions receive
        // only its own answers.
        Meldung::skriptAntworten({});
        kasse.reset();
    }

    // Rebuilds the group tree from the Warengruppe table twice: once empty, then with six groups
    // whose main-group values differ only in spelling or are empty or null.
    void baum()
    {
        // Only "Getränke" letter for letter hangs under the drinks; the rest goes under "Speise".
        db().ausfuehren("DELETE FROM Warengruppe");
        sk->Warengruppe();
        // Even with the group table empty the tree shows its two roots, and the first has no
        // children.
        QCOMPARE(sk->TreeViewWarengruppe->topLevelItemCount(), 2);
        QCOMPARE(kinder(sk->TreeViewWarengruppe->topLevelItem(0)), QStringList());
        // Worked names: the count is 0 before the first insert, so "Getränke" gets G5, "getränke"
        // G4, "Getraenke" G3, "" G2, null G1 and "Speise" G0; the names run opposite to insertion
        // order.
        for (const QVariant &idwg : QVariantList{"Getränke", "getränke", "Getraenke", "", QVariant(), "Speise"})
            db().ausfuehren("INSERT INTO Warengruppe (WG, IDWG) VALUES (?, ?)",
                            {QStringLiteral("G%1").arg(5 - db().wert("SELECT COUNT(*) FROM Warengruppe").toInt()),
                             idwg});
        sk->Warengruppe();
        const QTreeWidgetItem *g = sk->TreeViewWarengruppe->topLevelItem(0);
        const QTreeWidgetItem *s = sk->TreeViewWarengruppe->topLevelItem(1);
        QCOMPARE(g->text(0), QStringLiteral("Getränke"));
        QCOMPARE(s->text(0), QStringLiteral("Speise"));
        QCOMPARE(kinder(g), QStringList{"G5"});
        QCOMPARE(kinder(s), (QStringList{"G0", "G1", "G2", "G3", "G4"})); // ordered by name
        // After a rebuild both roots stand collapsed.
        QVERIFY(!g->isExpanded() && !s->isExpanded());
    }

    // Stored prices and their display: a number gets a comma and two decimals, with no leading
    // zero below one, so 0,5 shows ",50"; text that is no number is shown unchanged and null shows
    // empty.
    void liste_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("ganz") << QVariant("5") << "5,00";
        QTest::newRow("unter eins") << QVariant("0,5") << ",50";
        QTest::newRow("keine Zahl") << QVariant("abc") << "abc";
        QTest::newRow("leer") << QVariant() << "";
    }
    void liste()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(QString, gezeigt);
        // The three PLUs are removed first so the inserts below cannot meet rows of the same
        // number.
        db().ausfuehren("DELETE FROM Artikelgruppe WHERE PLU IN ('9', '10', '100')");
        for (const char *plu : {"9", "100", "10"})
            db().ausfuehren("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, WG) VALUES (?, ?, ?, 'Test')",
                            {QString::fromLatin1(plu), QStringLiteral("G") + QString::fromLatin1(plu), gespeichert});
        // Stored as 9, 100, 10 and expected as 10, 100, 9: the rows come in text order, where "10"
        // < "100" < "9", not in numeric order.
        sk->Artikelgruppe("Test");
        QCOMPARE(zeilenDerListe(sk), (QStringList{"10|G10|" + gezeigt, "100|G100|" + gezeigt, "9|G9|" + gezeigt}));
        // With rows present the edit and delete actions are enabled, in contrast to the empty
        // group in leereGruppe.
        QVERIFY(sk->mnuGerichtBearbeiten->isEnabled() && sk->mnuGerichtLoeschen->isEnabled());
    }

    void leereGruppe()
    {
        // "Bier" has five dishes in the demo data; "Speise" has none, yet the list keeps its three
        // columns and the price header.
        klicken(sk, "Bier");
        QCOMPARE(sk->ListViewArtikelgruppe->topLevelItemCount(), 5);
        klicken(sk, "Speise");
        QCOMPARE(sk->ListViewArtikelgruppe->topLevelItemCount(), 0);
        QCOMPARE(sk->ListViewArtikelgruppe->columnCount(), 3);
        QCOMPARE(sk->ListViewArtikelgruppe->headerItem()->text(2), QStringLiteral("EPREIS"));
        QVERIFY(sk->mnuNeuesGericht->isEnabled());
        QVERIFY(!sk->mnuGerichtBearbeiten->isEnabled());
        QVERIFY(!sk->mnuGerichtLoeschen->isEnabled());
        // A double-click on an empty list must open nothing; no imDialog is armed, so a dialog
        // here would never be closed.
        sk->ListViewArtikelgruppe_DblClick(); // no dialog: it would hang the test
        QVERIFY(!frmGericht::offen());
    }

    void gruppenmenue()
    {
        // Called with nothing selected it must simply do nothing harmful; the real checks follow
        // once a node is current.
        sk->gruppenmenuFreigeben(true); // nothing selected yet
        klicken(sk, "Speise");
        // On a root only "new group" is enabled; editing and deleting a root stay off whatever the
        // argument.
        sk->gruppenmenuFreigeben(true);
        QVERIFY(sk->mnuNeueWarengruppe->isEnabled());
        QVERIFY(!sk->mnuWGBearbeiten->isEnabled() && !sk->mnuWGLoeschen->isEnabled());
        klicken(sk, "Bier");
        // On a group the argument decides: false turns edit and delete off, true turns them on.
        sk->gruppenmenuFreigeben(false);
        QVERIFY(!sk->mnuWGBearbeiten->isEnabled() && !sk->mnuWGLoeschen->isEnabled());
        sk->gruppenmenuFreigeben(true);
        QVERIFY(sk->mnuWGBearbeiten->isEnabled() && sk->mnuWGLoeschen->isEnabled());
    }

    // Each row leaves fields empty; the expected message names the first missing field in the
    // order PLU, dish, price, VAT, and only that one message appears.
    void pflichtfelder_data()
    {
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("PLU vor Gericht") << QStringList{"", "", "1", "19"} << "Es muss eine Artikelnummer eingegeben werden";
        QTest::newRow("Gericht") << QStringList{"7", "", "1", "19"} << "Es muss ein Gericht eingegeben werden";
        QTest::newRow("Preis") << QStringList{"7", "X", "", "19"} << "Es muss der Verkaufpreis eingegeben werden";
        QTest::newRow("MwSt") << QStringList{"7", "X", "1", ""} << "Es muss der Mehrwertsteuersatz eingegeben werden";
    }
    void pflichtfelder()
    {
        QFETCH(QStringList, felder);
        QFETCH(QString, hinweis);
        klicken(sk, "Bier");
        // Starts false, so the check passes only if the step ran and the dialog was still open
        // after Save.
        bool offen = false;
        imDialog<frmGericht>([&](frmGericht *d) {
            ausfuellen(d, felder[0], felder[1], felder[2], felder[3]);
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeuesGericht->trigger();
        QVERIFY(offen);
        QCOMPARE(Meldung::texte(), QStringList{hinweis});
        // The refused save must not have written PLU 7.
        QVERIFY(db().wert("SELECT PLU FROM Artikelgruppe WHERE PLU = '7'").isNull());
    }

    // Typed and stored price: thousands dots are dropped and two decimals added, so "1.234,5"
    // becomes "1234,50"; blanks are trimmed, a minus is kept, below one loses its leading zero,
    // and 99999,99 of either sign is accepted.
    void neuesGericht_data()
    {
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("eine Stelle") << "12,5" << "12,50";
        QTest::newRow("ganz") << "7" << "7,00";
        QTest::newRow("unter eins") << "0,5" << ",50";
        QTest::newRow("Tausenderpunkt") << "1.234,5" << "1234,50";
        QTest::newRow("negativ") << "-2,50" << "-2,50";
        QTest::newRow("Blanks") << " 3,10 " << "3,10";
        QTest::newRow("größter Preis") << "99.999,99" << "99999,99";
        QTest::newRow("größter negativ") << "-99999,99" << "-99999,99";
    }
    void neuesGericht()
    {
        QFETCH(QString, preis);
        QFETCH(QString, gespeichert);
        // Setting the printer flag on station Biergarten makes it the one station listed after
        // "kein Drucker" in the station combo, which the collected list checks.
        db().ausfuehren("UPDATE Stationen SET Drucker = 1 WHERE Station = 'Biergarten'");
        klicken(sk, "Bier");
        QStringList stationen;
        // Starts true, so the test fails unless the step ran and the Save closed the dialog.
        bool offen = true;
        // One Yes, for the save question, which is the only message expected.
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([&](frmGericht *d) {
            QCOMPARE(d->txtWarengruppe->text(), QStringLiteral("Bier"));
            QVERIFY(!d->txtWarengruppe->isEnabled());
            QCOMPARE(d->ComboBonDrucker->currentText(), QStringLiteral("Thekendrucker"));
            for (int i = 0; i < d->ComboStationsDrucker->count(); ++i)
                stationen << d->ComboStationsDrucker->itemText(i);
            QCOMPARE(d->ComboStationsDrucker->currentText(), QStringLiteral("kein Drucker"));
            ausfuellen(d, "77", "Dunkles", preis, "19");
            // Classes compare without case, as the tickets compare them; the text is kept as typed.
            d->ComboBonDrucker->setEditText("KÜCHENdrucker");
            // The checked box is stored as Extra = 1 in the row compared below.
            d->Check1->setChecked(true);
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeuesGericht->trigger();
        QVERIFY(!offen);
        QCOMPARE(stationen, (QStringList{"kein Drucker", "Biergarten"}));
        QCOMPARE(Meldung::texte(), QStringList{"Möchten Sie die neuen Daten Speichern?"});
        // A dish of a drinks group is a drink.
        QCOMPARE(zeilen("SELECT WG, PLU, Gericht, EPREIS, MwSt, IDWG, Extra, Stationsdrucker, Bondrucker "
                        "FROM Artikelgruppe WHERE PLU = '77'"),
                 QStringList{"Bier|77|Dunkles|" + gespeichert + "|19|Getränke|1|kein Drucker|KÜCHENdrucker"});
        // The list is refreshed after the save and shows the new dish with its normalised price.
        QVERIFY(zeilenDerListe(sk).contains("77|Dunkles|" + gespeichert));
    }

    // Group printer settings and what the new-dish dialog must preselect: a class the group writes
    // in other letters is offered as written, and a group without printers falls back to
    // "Thekendrucker" and "kein Drucker".
    void neuesGerichtDruckerDerGruppe_data()
    {
        QTest::addColumn<QVariant>("bondrucker");
        QTest::addColumn<QVariant>("stationsdrucker");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("station");
        QTest::newRow("Küche mit Station") << QVariant("Küchendrucker") << QVariant("Biergarten") << "Küchendrucker"
                                           << "Biergarten";
        QTest::newRow("Klasse anders geschrieben") << QVariant("KÜCHENDRUCKER") << QVariant("kein Drucker")
                                                   << "KÜCHENDRUCKER" << "kein Drucker";
        QTest::newRow("Gruppe ohne Drucker") << QVariant() << QVariant() << "Thekendrucker" << "kein Drucker";
    }
    void neuesGerichtDruckerDerGruppe()
    {
        // A new dish starts where its group prints, and is saved so unless changed.
        QFETCH(QVariant, bondrucker);
        QFETCH(QVariant, stationsdrucker);
        QFETCH(QString, klasse);
        QFETCH(QString, station);
        // Biergarten needs the printer flag to be a station the combo offers, else the first row's
        // station could not be preselected.
        db().ausfuehren("UPDATE Stationen SET Drucker = 1 WHERE Station = 'Biergarten'");
        db().ausfuehren("UPDATE Warengruppe SET Bondrucker = ?, Stationsdrucker = ? WHERE WG = 'Bier'",
                        {bondrucker, stationsdrucker});
        klicken(sk, "Bier");
        Meldung::skriptAntworten({true});
        bool offen = true;
        imDialog<frmGericht>([&](frmGericht *d) {
            QCOMPARE(d->ComboBonDrucker->currentText(), klasse);
            QCOMPARE(d->ComboStationsDrucker->currentText(), station);
            ausfuellen(d, "78", "Schnitzel", "12,90", "19");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeuesGericht->trigger();
        QVERIFY(!offen);
        // Whatever the dialog preselected is stored unchanged, since the step fills only the four
        // fields.
        QCOMPARE(zeilen("SELECT Bondrucker, Stationsdrucker FROM Artikelgruppe WHERE PLU = '78'"),
                 QStringList{klasse + "|" + station});
    }

    // Prices to refuse: a dot as decimal mark, an exponent, more than two decimals, several
    // commas, a lone minus or blank, and amounts past 99999,99 in either direction, up to fifteen
    // digits.
    void preisKeinBetrag_data()
    {
        QTest::addColumn<QString>("preis");
        QTest::newRow("Buchstaben") << "abc";
        QTest::newRow("Punkt statt Komma") << "1.50";
        QTest::newRow("Punkt, eine Stelle") << "12.5";
        QTest::newRow("Exponent") << "1e3";
        QTest::newRow("drei Nachkommastellen") << "2,456";
        QTest::newRow("zwei Kommas") << "1,2,3";
        QTest::newRow("nur Minus") << "-";
        QTest::newRow("Blank") << " ";
        QTest::newRow("ein Cent über dem größten") << "100000";
        QTest::newRow("negativ zu groß") << "-100.000,00";
        QTest::newRow("fünfzehn Stellen") << "999999999999999,99";
    }
    void preisKeinBetrag()
    {
        // Nothing is written and the dialog stays open, also over a dish that has the number.
        QFETCH(QString, preis);
        klicken(sk, "Bier");
        // Snapshot of all dishes, compared at the end to show that neither pass wrote anything.
        const QStringList vorher = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU");
        // 79 is free and 16 is taken; the taken number still gives the single price message, so
        // the price is checked before any overwrite question.
        for (const char *plu : {"79", "16"}) {
            // Cleared in each pass, so the size check counts only this pass's message.
            Meldung::protokollLeeren();
            bool offen = false;
            imDialog<frmGericht>([&](frmGericht *d) {
                ausfuellen(d, plu, "Bock", preis, "19");
                d->cmdSpeichern->click();
            }, &offen);
            sk->mnuNeuesGericht->trigger();
            QVERIFY(offen);
            QCOMPARE(Meldung::texte().size(), 1);
            // The message must show an example in the accepted form, "12,50", and repeat the
            // refused input.
            QVERIFY2(erstes(Meldung::texte()).contains("12,50"), qPrintable(erstes(Meldung::texte())));
            QVERIFY(erstes(Meldung::texte()).contains(preis));
            // The limit the message names can be typed as it stands.
            const QRegularExpressionMatch grenze =
                QRegularExpression(QStringLiteral("höchstens ([^,)]+,\\d\\d)\\)")).match(erstes(Meldung::texte()));
            QVERIFY2(grenze.hasMatch(), qPrintable(erstes(Meldung::texte())));
            QCOMPARE(frmGericht::preisText(grenze.captured(1)), std::optional(QStringLiteral("99999,99")));
        }
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), vorher);
    }

    // Main group stored with a new dish: groups under the drinks root give "Getränke", groups
    // under the food root give "Speisen", and a root itself gives the same; the food root is named
    // "Speise" while the stored value is "Speisen".
    void hauptgruppeNeuerGerichte_data()
    {
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<QString>("hauptgruppe");
        QTest::newRow("Getränkegruppe") << "Wein" << "Getränke";
        QTest::newRow("Speisengruppe") << "Desserts" << "Speisen";
        QTest::newRow("Wurzel Getränke") << "Getränke" << "Getränke";
        QTest::newRow("Wurzel Speise") << "Speise" << "Speisen";
    }
    void hauptgruppeNeuerGerichte()
    {
        QFETCH(QString, knoten);
        QFETCH(QString, hauptgruppe);
        klicken(sk, knoten);
        // One Yes for the save question; no flag is needed, as only the stored main group is
        // checked.
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([](frmGericht *d) {
            ausfuellen(d, "91", "Neu", "3", "19");
            d->cmdSpeichern->click();
        });
        sk->mnuNeuesGericht->trigger();
        QCOMPARE(db().wert("SELECT IDWG FROM Artikelgruppe WHERE PLU = '91'").toString(), hauptgruppe);

        // Edited, a dish that an earlier version stored without a main group gets its group's.
        db().ausfuehren("UPDATE Artikelgruppe SET IDWG = NULL WHERE PLU = '91'");
        // The node is clicked again and the new row chosen, so the edit opens on the row whose
        // main group was just cleared.
        klicken(sk, knoten);
        zeileWaehlen(sk, "91");
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([](frmGericht *d) {
            d->txtGericht->setText("Neu 2");
            d->cmdSpeichern->click();
        });
        sk->mnuGerichtBearbeiten->trigger();
        // The edit stored the new name and filled IDWG from the group, though the step never
        // touched that field.
        QCOMPARE(zeilen("SELECT Gericht, IDWG FROM Artikelgruppe WHERE PLU = '91'"), QStringList{"Neu 2|" + hauptgruppe});
    }

    void hauptgruppenNachtragen()
    {
        // At the first start on a file of an older build, dishes and open lines without a main
        // group get the one of their group's place, in the letters the group is written in or
        // not; an unknown group counts as food.
        kasse.reset();
        // The till is built here with an explicit 1024×768 size and false as its second argument,
        // so that starten() below runs on the data this test prepares.
        kasse = std::make_unique<Kasse>(QSize(1024, 768), false);
        // The file's user_version is set before the start, so the start meets the older file the
        // comment above describes.
        db().ausfuehren("PRAGMA user_version = 3");
        db().ausfuehren("INSERT INTO Warengruppe (WG, IDWG) VALUES ('Säfte', 'Getränke')");
        // Worked cases: 201's "SÄFTE" matches the new group "Säfte" in other letters, giving
        // Getränke; 202 holds an empty, not null, main group and is still filled; 203's
        // "Vorspeisen" lies under the food root; 204 names the drinks root itself; 205's "weg" is
        // no group and gets Speisen.
        db().ausfuehren("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, WG, IDWG) VALUES "
                        "('201', 'Most', '3,00', 'SÄFTE', NULL), ('202', 'Pils', '3,00', 'Bier', ''), "
                        "('203', 'Suppe', '3,00', 'Vorspeisen', NULL), ('204', 'Wein', '3,00', 'Getränke', ''), "
                        "('205', 'X', '3,00', 'weg', NULL)");
        // Open lines: the null one is filled from its group Bier; the one with an empty group that
        // already holds "Speisen" keeps it.
        db().ausfuehren("INSERT INTO OffeneTische (Tisch, Station, PLU, WG, IDWG) VALUES "
                        "('1', 'Gastraum', '202', 'Bier', NULL), ('1', 'Gastraum', '999', '', 'Speisen')");
        // Begins with a blank so it can follow both "WHERE" and "WHERE NOT", giving e.g. "WHERE
        // NOT PLU IN (...) ORDER BY PLU".
        const QString neue = QStringLiteral(" PLU IN ('201', '202', '203', '204', '205') ORDER BY PLU");
        // Rows outside the five are recorded before the start and must come out of it unchanged.
        const QStringList andere = zeilen("SELECT PLU, IDWG FROM Artikelgruppe WHERE NOT" + neue);
        // The start has to succeed for the upgraded rows to be checked at all.
        QVERIFY(kasse->fenster->starten());
        QCOMPARE(zeilen("SELECT PLU, IDWG FROM Artikelgruppe WHERE" + neue),
                 (QStringList{"201|Getränke", "202|Getränke", "203|Speisen", "204|Getränke", "205|Speisen"}));
        QCOMPARE(zeilen("SELECT PLU, IDWG FROM OffeneTische ORDER BY ID"), (QStringList{"202|Getränke", "999|Speisen"}));
        QCOMPARE(zeilen("SELECT PLU, IDWG FROM Artikelgruppe WHERE NOT" + neue), andere);
    }

    void keinKnotenNachNeuaufbau()
    {
        // After a rebuild nothing is selected, also once the tree gets the focus; "Neues Gericht"
        // then asks for a group instead of filing the dish under a root nobody chose.
        klicken(sk, "Bier");
        // The tree is rebuilt while a group is selected, which is the case under test.
        sk->Warengruppe();
        // A Tab focus-in is sent straight to the tree, the way keyboard focus arrives, to show
        // that gaining focus does not choose a node.
        QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(sk->TreeViewWarengruppe, &fokus);
        QVERIFY(!sk->gewaehlterKnoten());
        // With no node the action only shows a hint, so no imDialog is armed here.
        sk->mnuNeuesGericht->trigger();
        QVERIFY(!frmGericht::offen());
        QCOMPARE(Meldung::texte(), QStringList{"Bitte wählen Sie zuerst links die Warengruppe des neuen Gerichts aus."});
    }

    void neuesGerichtAbgelehntUndUeberschrieben()
    {
        klicken(sk, "Bier");
        bool offen = false;
        // A No to the save question keeps the dialog open and writes nothing.
        Meldung::skriptAntworten({false});
        imDialog<frmGericht>([](frmGericht *d) {
            ausfuellen(d, "78", "Bock", "4", "19");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeuesGericht->trigger();
        QVERIFY(offen);
        QVERIFY(db().wert("SELECT PLU FROM Artikelgruppe WHERE PLU = '78'").isNull());

        // A taken PLU of another group: that dish is replaced and moves into this group.
        Meldung::protokollLeeren();
        // PLU 30 belongs to a dish of another group; the one Yes answers the overwrite question,
        // which is the only message, so no separate save question follows it.
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([](frmGericht *d) {
            ausfuellen(d, "30", "Bock", "4", "7");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeuesGericht->trigger();
        QVERIFY(!offen);
        QCOMPARE(Meldung::texte(),
                 QStringList{"Die PLU = 30 ist bereits vorhanden. Möchten Sie die Daten trotzdem überschreiben?"});
        // The replaced row takes this group, its main group Getränke, and the price "4" stored as
        // "4,00".
        QCOMPARE(zeilen("SELECT WG, Gericht, EPREIS, IDWG FROM Artikelgruppe WHERE PLU = '30'"),
                 QStringList{"Bier|Bock|4,00|Getränke"});
    }

    void gerichtUnterWurzel()
    {
        // A dish can be filed directly under a root; the second click reloads the list, which then
        // holds only the new dish.
        klicken(sk, "Getränke");
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([](frmGericht *d) {
            ausfuellen(d, "90", "Hauswein", "3", "19");
            d->cmdSpeichern->click();
        });
        sk->mnuNeuesGericht->trigger();
        klicken(sk, "Getränke");
        QCOMPARE(zeilenDerListe(sk), QStringList{"90|Hauswein|3,00"});
    }

    // Each row edits dish 16: keeping 16 finds the dish itself, 60 is free, 17 belongs to "Pils
    // 0,3l"; hinweis is the first message, telling whether the number exists, frage the question
    // after it.
    void gerichtBearbeiten_data()
    {
        QTest::addColumn<QString>("neuePLU");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("frage");
        QTest::newRow("gleiche PLU") << "16" << "gefunden"
                                     << "Die Daten wurden geändert. Möchten Sie die Daten trotzdem überschreiben?";
        QTest::newRow("freie PLU") << "60" << "nicht gefunden"
                                   << "PLU wurde geändert. Möchten Sie die Daten trotzdem Speichern?";
        // The number of another dish: the question names it, and a Yes replaces it; the number
        // stays unique.
        QTest::newRow("vergebene PLU") << "17" << "gefunden"
                                       << "Die PLU = 17 gehört bereits zum Gericht „Pils 0,3l“. Möchten Sie "
                                          "dieses Gericht wirklich durch die geänderten Daten ersetzen?";
    }
    void gerichtBearbeiten()
    {
        QFETCH(QString, neuePLU);
        QFETCH(QString, hinweis);
        QFETCH(QString, frage);
        // Printer values outside the known classes, which the dialog must still show as stored.
        db().ausfuehren("UPDATE Artikelgruppe SET Bondrucker = 'Fass', Stationsdrucker = 'Keller' WHERE PLU = '16'");
        klicken(sk, "Bier");
        zeileWaehlen(sk, "16");
        // Snapshot for the No round, which must leave every dish as it was.
        const QStringList vorher = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU");

        // Answered No: nothing changes and the dialog stays open.
        bool offen = false;
        Meldung::skriptAntworten({false});
        imDialog<frmGericht>([&](frmGericht *d) {
            // The menu opened the dialog in edit mode, filled from the selected dish.
            QVERIFY(d->ArtikelBearbeitenModus);
            QCOMPARE(d->txtGericht->text(), QStringLiteral("Helles 0,5l"));
            QCOMPARE(d->ComboBonDrucker->currentText(), QStringLiteral("Fass"));
            QCOMPARE(d->ComboStationsDrucker->currentText(), QStringLiteral("Keller"));
            d->txtPLU->setText(neuePLU);
            d->txtGericht->setText("Helles vom Fass");
            // An older dish's unknown class is refused on saving: it needs one the till prints for.
            d->ComboBonDrucker->setEditText("Thekendrucker");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuGerichtBearbeiten->trigger();
        QVERIFY(offen);
        // The No round shows both messages: the found or not-found hint, then the question.
        QCOMPARE(Meldung::texte(), (QStringList{hinweis, frage}));
        // Only the question that would replace another dish defaults to No.
        QCOMPARE(letztes(Meldung::protokoll()).vorgabeNein, neuePLU == "17");
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), vorher);

        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([&](frmGericht *d) {
            d->txtPLU->setText(neuePLU);
            d->txtGericht->setText("Helles vom Fass");
            d->ComboBonDrucker->setEditText("Thekendrucker");
            d->cmdSpeichern->click();
        }, &offen);
        // This time the still-selected row is opened by double-click, the second way into editing.
        sk->ListViewArtikelgruppe_DblClick();
        QVERIFY(!offen);
        // Exactly one row may match the new name, PLU 16 or the new PLU: moved to 60 the old row
        // is gone, on 17 the replaced Pils is gone; the station printer "Keller" is kept while the
        // class became Thekendrucker.
        QCOMPARE(zeilen("SELECT WG, PLU, Gericht, EPREIS, IDWG, Bondrucker, Stationsdrucker FROM Artikelgruppe "
                        "WHERE Gericht = 'Helles vom Fass' OR PLU IN ('16', ?)",
                        {neuePLU}),
                 QStringList{"Bier|" + neuePLU + "|Helles vom Fass|3,80|Getränke|Thekendrucker|Keller"});
        // The table shrinks by one only when another dish was replaced; keeping 16 or moving to 60
        // leaves the count as it was.
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe").toInt(),
                 vorher.size() - (neuePLU == "17" ? 1 : 0));
        QVERIFY(zeilenDerListe(sk).contains(neuePLU + "|Helles vom Fass|3,80"));

        // "Neues Gericht" afterwards is a new-mode opening.
        imDialog<frmGericht>([](frmGericht *d) {
            QVERIFY(!d->ArtikelBearbeitenModus);
            QVERIFY(d->txtPLU->text().isEmpty());
        });
        // No flag is passed; the checks inside the step fail if the dialog opened in edit mode or
        // with a PLU.
        sk->mnuNeuesGericht->trigger();
    }

    // An older dish with a field that holds no value (null) opens with that field empty; what
    // the save asks for is typed, and the saved row holds values throughout, the rest as it was.
    void gerichtLeereFelder_data()
    {
        // For each column set to null, what is typed before saving; Extra, IDWG and
        // Stationsdrucker get nothing typed, so the save itself must leave a value in them.
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("getippt"); // what the empty field gets before the save
        QTest::newRow("Gericht") << "Gericht" << "Helles 0,5l";
        QTest::newRow("EPREIS") << "EPREIS" << "3,80";
        QTest::newRow("MwSt") << "MwSt" << "19";
        QTest::newRow("Extra") << "Extra" << "";
        QTest::newRow("IDWG") << "IDWG" << "";
        QTest::newRow("Bondrucker") << "Bondrucker" << "Thekendrucker";
        QTest::newRow("Stationsdrucker") << "Stationsdrucker" << "";
    }
    void gerichtLeereFelder()
    {
        QFETCH(QString, spalte);
        QFETCH(QString, getippt);
        // Every column compared below; the same list becomes the IS NOT NULL condition further
        // down.
        const QString spalten = "WG, PLU, Gericht, EPREIS, MwSt, Extra, IDWG, Bondrucker, Stationsdrucker";
        const QStringList vorher = zeilen("SELECT " + spalten + " FROM Artikelgruppe WHERE PLU = '16'");
        // The column name goes into the SQL text, since a bound parameter cannot stand for a
        // column.
        db().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET %1 = NULL WHERE PLU = '16'").arg(spalte));
        klicken(sk, "Bier");
        zeileWaehlen(sk, "16");
        bool offen = false;
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([&](frmGericht *d) {
            // Opening the dialog on a null field raises no message.
            QCOMPARE(Meldung::texte(), QStringList{});
            const QList<std::pair<QString, QString>> felder = {
                {"Gericht", d->txtGericht->text()}, {"EPREIS", d->txtEPREIS->text()}, {"MwSt", d->txtMwSt->text()},
                {"Bondrucker", d->ComboBonDrucker->currentText()},
                {"Stationsdrucker", d->ComboStationsDrucker->currentText()}};
            // Of the five visible fields exactly the nulled one is empty; Extra and IDWG have no
            // field in this list.
            for (const auto &[name, text] : felder)
                QCOMPARE(text.isEmpty(), name == spalte);
            if (spalte == "Gericht")
                d->txtGericht->setText(getippt);
            else if (spalte == "EPREIS")
                d->txtEPREIS->setText(getippt);
            else if (spalte == "MwSt")
                d->txtMwSt->setText(getippt);
            else if (spalte == "Bondrucker")
                d->ComboBonDrucker->setEditText(getippt);
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuGerichtBearbeiten->trigger();
        QVERIFY(!offen);
        // Keeping PLU 16 gives the "gefunden" hint and the overwrite question, which the scripted
        // Yes answers.
        QCOMPARE(Meldung::texte(), (QStringList{"gefunden", "Die Daten wurden geändert. Möchten Sie die Daten trotzdem "
                                                            "überschreiben?"}));
        // Worked: ", " becomes " IS NOT NULL AND ", so the condition reads "WG IS NOT NULL AND PLU
        // IS NOT NULL AND … Stationsdrucker IS NOT NULL"; QString(spalten) copies first because
        // replace changes the string it is called on.
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE PLU = '16' AND " + QString(spalten).replace(", ", " IS NOT NULL AND ")
                           + " IS NOT NULL").toInt(), 1);
        // The empty station printer stays empty; every other field as it was.
        QStringList erwartet = vorher;
        // For the station printer the expected row's last column becomes empty: the pattern
        // matches the final "|" and all after it, which is replaced by a lone "|".
        if (spalte == "Stationsdrucker")
            erwartet.first().replace(QRegularExpression("\\|[^|]*$"), "|");
        QCOMPARE(zeilen("SELECT " + spalten + " FROM Artikelgruppe WHERE PLU = '16'"), erwartet);
    }

    void gerichtVerschwunden()
    {
        klicken(sk, "Bier");
        zeileWaehlen(sk, "16");
        bool offen = false;
        imDialog<frmGericht>([](frmGericht *d) {
            // The row disappears while the dialog is open, between loading it and saving.
            db().ausfuehren("DELETE FROM Artikelgruppe WHERE PLU = '16'");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuGerichtBearbeiten->trigger();
        QVERIFY(offen);
        // The save ends with error 3021, keeps the dialog open and does not write the row back.
        QVERIFY(letztes(Meldung::texte()).startsWith("Fehlernummer 3021"));
        QVERIFY(db().wert("SELECT PLU FROM Artikelgruppe WHERE PLU = '16'").isNull());
    }

    void gerichtLoeschen()
    {
        klicken(sk, "Bier");
        zeileWaehlen(sk, "17");
        // The first attempt is answered No: the question names the PLU and all five dishes stay
        // listed.
        Meldung::skriptAntworten({false});
        sk->mnuGerichtLoeschen->trigger();
        QCOMPARE(Meldung::texte(), QStringList{"Möchten Sie die PLU = 17 mit allen zugehörigen Daten wirklich löschen?"});
        QCOMPARE(sk->ListViewArtikelgruppe->topLevelItemCount(), 5);
        // 17 is chosen again so the second delete does not depend on the selection surviving the
        // first.
        zeileWaehlen(sk, "17");
        Meldung::skriptAntworten({true});
        sk->mnuGerichtLoeschen->trigger();
        // The Yes removes the dish from the table and from the list.
        QCOMPARE(sk->ListViewArtikelgruppe->topLevelItemCount(), 4);
        QVERIFY(db().wert("SELECT PLU FROM Artikelgruppe WHERE PLU = '17'").isNull());
    }

    void neueWarengruppe()
    {
        klicken(sk, "Speise");
        // Captured inside the step, while the dialog is open, and compared after it closed: they
        // show the page as it stood when the dialog appeared.
        QString hauptgruppe, gewaehlt;
        bool offenerZweig = false;
        Meldung::skriptAntworten({true});
        QString fokus;
        imDialog<frmWarengruppe>([&](frmWarengruppe *d) {
            hauptgruppe = d->txtHauptwarengruppen->text();
            gewaehlt = sk->gewaehlteWarengruppe();
            offenerZweig = knoten(sk, "Speise")->isExpanded();
            fokus = d->focusWidget() ? d->focusWidget()->objectName() : QStringLiteral("kein Fokus");
            QVERIFY(!d->WarengruppeBearbeitenModus);
            // The apostrophe in the name must survive the insert and appear unchanged in the
            // confirmation text.
            d->txtWarengruppe->setText("Salate's");
            d->ComboStationsDrucker->setEditText("Biergarten");
            // Index 1 of the class combo is stored as "Küchendrucker", as the row compared below
            // shows.
            d->ComboBonDrucker->setCurrentIndex(1);
            d->cmdSpeichern->click();
        });
        sk->mnuNeueWarengruppe->trigger();
        QCOMPARE(hauptgruppe, QStringLiteral("Speise"));
        // The root opened and its first group became the selection.
        QVERIFY(offenerZweig);
        QCOMPARE(gewaehlt, QStringLiteral("Desserts"));
        QCOMPARE(Meldung::texte(), QStringList{"Möchten Sie die Warengruppe „Salate's“ wirklich einfügen?"});
        // The new row holds the chosen root "Speise" as its main group, the name, the station
        // typed into the combo and the class picked by index.
        QCOMPARE(zeilen("SELECT IDWG, WG, Stationsdrucker, Bondrucker FROM Warengruppe WHERE WG = ?", {"Salate's"}),
                 QStringList{"Speise|Salate's|Biergarten|Küchendrucker"});
        QVERIFY(kinder(knoten(sk, "Speise")).contains("Salate's"));
        // The dialog opened with the name field's cursor; the new group stands open and chosen,
        // its (empty) dish list beside it.
        QCOMPARE(fokus, QStringLiteral("txtWarengruppe"));
        QCOMPARE(sk->gewaehlteWarengruppe(), QStringLiteral("Salate's"));
        QVERIFY(knoten(sk, "Speise")->isExpanded());
        // visualItemRect is valid only for an item that is shown, so the new node is visible in
        // its opened branch.
        QVERIFY(sk->TreeViewWarengruppe->visualItemRect(sk->gewaehlterKnoten()).isValid());
        // The page's chosen ID is the new row's ID, not merely a row of the same name.
        QCOMPARE(sk->gewaehlteGruppenID().toLongLong(),
                 db().wert("SELECT ID FROM Warengruppe WHERE WG = ?", {"Salate's"}).toLongLong());

        // A name that exists, in other letters: refused, the dialog closes all the same.
        Meldung::protokollLeeren();
        klicken(sk, "Bier");
        // Starts true: a refused name must still close the dialog.
        bool offen = true;
        imDialog<frmWarengruppe>([](frmWarengruppe *d) {
            d->txtWarengruppe->setText("WEIN");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuNeueWarengruppe->trigger();
        QVERIFY(!offen);
        QCOMPARE(Meldung::texte(), QStringList{"Die Warengruppe: WEIN ist bereits vorhanden"});
        // "Wein" still occurs once; the refusal quotes the input as typed, "WEIN".
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Warengruppe WHERE WG = 'Wein'").toInt(), 1);
    }

    // A class no ticket is printed for is refused with the classes the till knows, in the dish
    // dialog and in the group dialog (which copies its class into the dishes); nothing is written.
    void bondruckerUnbekannt_data()
    {
        // Classes to refuse: a misspelling, empty text, and the right name with a trailing blank,
        // which is not trimmed; the last row tries the misspelling in the group dialog.
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("gruppe");
        QTest::newRow("Tippfehler") << "Kuechendrucker" << false;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Blank am Ende") << "Thekendrucker " << false;
        QTest::newRow("Warengruppe") << "Kuechendrucker" << true;
    }
    void bondruckerUnbekannt()
    {
        QFETCH(QString, klasse);
        QFETCH(bool, gruppe);
        klicken(sk, "Bier");
        // Both tables are recorded together and compared together after the refusal.
        const QStringList vorher = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU")
                                   + zeilen("SELECT * FROM Warengruppe ORDER BY ID");
        bool offen = false;
        if (gruppe) {
            imDialog<frmWarengruppe>([&](frmWarengruppe *d) {
                d->ComboBonDrucker->setEditText(klasse);
                d->cmdSpeichern->click();
            }, &offen);
            // The group dialog is reached by editing "Bier", the node clicked above.
            sk->mnuWGBearbeiten->trigger();
        } else {
            imDialog<frmGericht>([&](frmGericht *d) {
                ausfuellen(d, "77", "Dunkles", "3,50", "19");
                d->ComboBonDrucker->setEditText(klasse);
                d->cmdSpeichern->click();
            }, &offen);
            sk->mnuNeuesGericht->trigger();
        }
        QVERIFY(offen);
        // The message quotes the refused class, an empty one as "".
        QCOMPARE(Meldung::texte(),
                 QStringList{"Für den Bondrucker \"" + klasse
                             + "\" druckt die Kasse keine Bons. Bitte wählen Sie \"Thekendrucker\" oder \"Küchendrucker\"."});
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU") + zeilen("SELECT * FROM Warengruppe ORDER BY ID"),
                 vorher);
    }

    void warengruppeBearbeiten_data()
    {
        // ueberschreiben answers the overwrite question, drucker the question on copying the
        // printers to the group's dishes.
        QTest::addColumn<bool>("ueberschreiben");
        QTest::addColumn<bool>("drucker");
        QTest::newRow("umbenannt, Drucker übernommen") << true << true;
        QTest::newRow("umbenannt, Drucker nicht") << true << false;
        QTest::newRow("abgelehnt") << false << false;
    }
    void warengruppeBearbeiten()
    {
        QFETCH(bool, ueberschreiben);
        QFETCH(bool, drucker);
        // An open line for Wein dish 21 is booked first, so the rename can be shown to leave it
        // alone.
        db().ausfuehren("INSERT INTO OffeneTische (Tisch, Station, PLU, WG) VALUES ('1', 'Gastraum', '21', 'Wein')");
        klicken(sk, "Wein");
        // Two answers in order: overwrite, then copy printers.
        Meldung::skriptAntworten({ueberschreiben, drucker});
        imDialog<frmWarengruppe>([](frmWarengruppe *d) {
            QVERIFY(d->WarengruppeBearbeitenModus);
            QCOMPARE(d->txtWarengruppe->text(), QStringLiteral("Wein"));
            QCOMPARE(d->ComboBonDrucker->currentText(), QStringLiteral("Thekendrucker"));
            d->txtWarengruppe->setText("Weine");
            d->ComboStationsDrucker->setEditText("Weinkeller");
            d->cmdSpeichern->click();
        });
        sk->mnuWGBearbeiten->trigger();
        // Both questions appear in every row, also when the overwrite was refused.
        QCOMPARE(Meldung::texte(),
                 (QStringList{"Möchten Sie die Daten überschreiben?",
                              "Möchten Sie die Druckereinstellungen von der Warengruppe „Weine“ für alle "
                              "unterbefindlichen Gerichte übernehmen?"}));
        const QString name = ueberschreiben ? "Weine" : "Wein";
        // The group keeps its main group; its station printer changes with the rename and stays
        // "kein Drucker" when refused.
        QCOMPARE(zeilen("SELECT WG, IDWG, Stationsdrucker FROM Warengruppe WHERE WG LIKE 'Wein%'"),
                 QStringList{name + "|Getränke|" + (ueberschreiben ? "Weinkeller" : "kein Drucker")});
        // DISTINCT over the three Wein dishes yields one row, so all three share name and station
        // printer: renamed with the group, printers copied only on the second Yes.
        QCOMPARE(zeilen("SELECT DISTINCT WG, Stationsdrucker FROM Artikelgruppe WHERE PLU IN ('21', '22', '23')"),
                 QStringList{name + "|" + (drucker ? "Weinkeller" : "kein Drucker")});
        // Open lines keep the name they were booked with.
        QCOMPARE(db().wert("SELECT WG FROM OffeneTische WHERE PLU = '21'").toString(), QStringLiteral("Wein"));
        // After a rename the list shows the three dishes; after a refusal it is empty.
        QCOMPARE(zeilenDerListe(sk).size(), ueberschreiben ? 3 : 0);
        QVERIFY(knoten(sk, name));
    }

    // A new name that another group has in any letter case is refused as for a new group: no
    // question, no printers copied, group and dishes unchanged. Its own name in other letters is
    // a rename like any other.
    void umbenennen_data()
    {
        // "WEISSBIER" and "WEIẞBIER" collide with "Weißbier", so the name comparison treats ß, ẞ
        // and SS alike besides ignoring case.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vergeben");
        QTest::newRow("andere Gruppe, große Buchstaben") << "BIER" << true;
        QTest::newRow("andere Gruppe, kleine Buchstaben") << "bier" << true;
        QTest::newRow("andere Gruppe, gleich geschrieben") << "Bier" << true;
        QTest::newRow("andere Gruppe, SS für ß") << "WEISSBIER" << true;
        QTest::newRow("andere Gruppe, ẞ für ß") << "WEIẞBIER" << true;
        QTest::newRow("eigener Name, große Buchstaben") << "WEIN" << false;
        QTest::newRow("frei") << "Weine" << false;
    }
    void umbenennen()
    {
        QFETCH(QString, name);
        QFETCH(bool, vergeben);
        // Weißbier is added so the ß rows have a group to collide with.
        db().ausfuehren("INSERT INTO Warengruppe (WG, IDWG) VALUES ('Weißbier', 'Getränke')");
        const QStringList gruppen = zeilen("SELECT * FROM Warengruppe ORDER BY ID");
        const QStringList gerichte = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU");
        klicken(sk, "Wein");
        // Two Yes answers, enough for both questions of a rename; a refused name uses none.
        Meldung::skriptAntworten({true, true});
        bool offen = true;
        imDialog<frmWarengruppe>([&](frmWarengruppe *d) {
            d->txtWarengruppe->setText(name);
            d->ComboStationsDrucker->setEditText("Weinkeller");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuWGBearbeiten->trigger();
        QVERIFY(!offen);
        if (vergeben) {
            QCOMPARE(Meldung::texte(), QStringList{"Die Warengruppe: " + name + " ist bereits vorhanden"});
            QCOMPARE(zeilen("SELECT * FROM Warengruppe ORDER BY ID"), gruppen);
            QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), gerichte);
        } else {
            // A rename asks its two questions.
            QCOMPARE(Meldung::texte().size(), 2);
            QCOMPARE(zeilen("SELECT WG FROM Warengruppe WHERE WG LIKE 'Wein%'"), QStringList{name});
            QCOMPARE(zeilen("SELECT DISTINCT WG, Stationsdrucker FROM Artikelgruppe WHERE PLU IN ('21', '22', '23')"),
                     QStringList{name + "|Weinkeller"});
            // The five Bier dishes stay untouched by renaming Wein.
            QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE WG = 'Bier'").toInt(), 5);
        }
        // Under the NAMEN collation exactly one group carries the name, whichever spelling was
        // tried.
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Warengruppe WHERE WG = ? COLLATE NAMEN", {name}).toInt(), 1);
    }

    // Groups of one name in other letters (written before such names were refused): the delete
    // takes the selected row and the dishes of its own spelling, the other group keeps its own.
    void loeschenNurGewaehlte()
    {
        // A second group "BIER" with its own dish Stout, PLU 90.
        db().ausfuehren("INSERT INTO Warengruppe (WG, IDWG) VALUES ('BIER', 'Getränke')");
        db().ausfuehren("INSERT INTO Artikelgruppe (WG, PLU, Gericht, EPREIS) VALUES ('BIER', '90', 'Stout', '4,10')");
        // COLLATE BINARY restricts the match to the exact spelling "Bier".
        const qint64 bier = db().wert("SELECT ID FROM Warengruppe WHERE WG = 'Bier' COLLATE BINARY").toLongLong();
        sk->Warengruppe();
        // A case-sensitive search finds only the "BIER" node, not "Bier".
        const auto treffer = sk->TreeViewWarengruppe->findItems(
            "BIER", Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
        QCOMPARE(treffer.size(), 1);
        sk->TreeViewWarengruppe->setCurrentItem(treffer.first());
        sk->TreeViewWarengruppe_NodeClick(treffer.first());
        Meldung::skriptAntworten({true});
        sk->mnuWGLoeschen->trigger();
        // Among case-insensitive matches only the original Bier ID remains.
        QCOMPARE(zeilen("SELECT ID FROM Warengruppe WHERE WG = 'Bier' COLLATE NOCASE"), QStringList{QString::number(bier)});
        // Bier's five dishes stay while Stout, filed under "BIER", is deleted.
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE WG = 'Bier' COLLATE BINARY").toInt(), 5);
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE PLU = '90'").toInt(), 0);
    }

    void warengruppeLoeschen()
    {
        // Two rows of one name: the first goes, with every dish of the name.
        db().ausfuehren("INSERT INTO Warengruppe (WG, IDWG) VALUES ('Bier', 'Getränke')");
        // knoten takes the first match, one of the two Bier nodes; which row goes is checked
        // further down.
        klicken(sk, "Bier");
        // The No deletes nothing, yet the page is reset: empty list, editing off, Getränke
        // collapsed.
        Meldung::skriptAntworten({false});
        sk->mnuWGLoeschen->trigger();
        QCOMPARE(Meldung::texte(), QStringList{"Mit der Warengruppe „Bier“ werden alle darin enthaltenen Artikel "
                                               "gelöscht. Möchten Sie trotzdem alles löschen?"});
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE WG = 'Bier'").toInt(), 5);
        QCOMPARE(sk->ListViewArtikelgruppe->topLevelItemCount(), 0);
        QVERIFY(!sk->mnuGerichtBearbeiten->isEnabled());
        QVERIFY(!knoten(sk, "Getränke")->isExpanded());

        // The smaller ID is the row expected to go.
        const qint64 erste = db().wert("SELECT MIN(ID) FROM Warengruppe WHERE WG = 'Bier'").toLongLong();
        klicken(sk, "Bier");
        Meldung::skriptAntworten({true});
        sk->mnuWGLoeschen->trigger();
        // Every Bier dish goes with it, while the second Bier row stays.
        QCOMPARE(db().wert("SELECT COUNT(*) FROM Artikelgruppe WHERE WG = 'Bier'").toInt(), 0);
        QCOMPARE(zeilen("SELECT ID FROM Warengruppe WHERE WG = 'Bier'").size(), 1);
        QVERIFY(db().wert("SELECT ID FROM Warengruppe WHERE ID = ?", {erste}).isNull());
        // The key layout keeps its keys.
        QVERIFY(db().wert("SELECT COUNT(*) FROM ArtikelTasten WHERE SP1PLU = '16'").toInt() > 0);
    }

    void fehlerLaesstGruppeUndGerichte()
    {
        // A failing dish step takes the group step back with it.
        db().ausfuehren("CREATE TRIGGER sperre BEFORE UPDATE ON Artikelgruppe BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        // The two triggers make any change or delete of a dish abort with "gesperrt", while groups
        // can still be written.
        db().ausfuehren("CREATE TRIGGER sperre2 BEFORE DELETE ON Artikelgruppe BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        const QStringList gruppen = zeilen("SELECT * FROM Warengruppe ORDER BY ID");
        const QStringList gerichte = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU");
        klicken(sk, "Wein");
        // Yes to overwrite and No to copying printers, so the rename reaches the dishes only
        // through their group name, which the trigger stops.
        Meldung::skriptAntworten({true, false});
        imDialog<frmWarengruppe>([](frmWarengruppe *d) {
            d->txtWarengruppe->setText("Weine");
            d->cmdSpeichern->click();
        });
        sk->mnuWGBearbeiten->trigger();
        klicken(sk, "Bier");
        Meldung::skriptAntworten({true});
        // Deleting Bier has to delete its dishes, which the second trigger stops.
        sk->mnuWGLoeschen->trigger();
        QCOMPARE(zeilen("SELECT * FROM Warengruppe ORDER BY ID"), gruppen);
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), gerichte);
        // Each refused step leaves one error message carrying the trigger's text; each bool adds 0
        // or 1.
        int fehler = 0;
        for (const QString &t : Meldung::texte())
            fehler += t.startsWith("Fehlernummer ") && t.contains("gesperrt");
        QCOMPARE(fehler, 2);

        // A dish moved to a free number: a failing insert keeps the old row.
        db().ausfuehren("DROP TRIGGER sperre");
        db().ausfuehren("DROP TRIGGER sperre2");
        // Moving dish 16 to the free PLU 60 needs an insert, which this trigger stops; the old row
        // must remain.
        db().ausfuehren("CREATE TRIGGER sperre3 BEFORE INSERT ON Artikelgruppe BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        klicken(sk, "Bier");
        zeileWaehlen(sk, "16");
        bool offen = false;
        Meldung::skriptAntworten({true});
        imDialog<frmGericht>([](frmGericht *d) {
            d->txtPLU->setText("60");
            d->cmdSpeichern->click();
        }, &offen);
        sk->mnuGerichtBearbeiten->trigger();
        // The failed save leaves the dialog open.
        QVERIFY(offen);
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), gerichte);
    }

    void abbrechenSpeichertNichts()
    {
        klicken(sk, "Bier");
        zeileWaehlen(sk, "16");
        const QStringList vorher = zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU");
        // Escape in a text field closes the dish dialog without saving; Abbrechen does the same
        // for the group dialog.
        imDialog<frmGericht>([](frmGericht *d) {
            d->txtGericht->setText("anders");
            QTest::keyClick(d->txtGericht, Qt::Key_Escape);
        });
        sk->mnuGerichtBearbeiten->trigger();
        imDialog<frmWarengruppe>([](frmWarengruppe *d) {
            d->txtWarengruppe->setText("anders");
            d->cmdAbbrechen->click();
        });
        sk->mnuWGBearbeiten->trigger();
        QCOMPARE(zeilen("SELECT * FROM Artikelgruppe ORDER BY PLU"), vorher);
        // No save question was asked either time.
        QVERIFY(Meldung::texte().isEmpty());
    }

    void dialogLage_data()
    {
        // The dish dialog must be at least half the screen high, the group dialog at least 0.4.
        QTest::addColumn<bool>("gericht");
        QTest::addColumn<double>("hoehe");
        QTest::newRow("Gericht") << true << 0.5;
        QTest::newRow("Warengruppe") << false << 0.4;
    }
    void dialogLage()
    {
        QFETCH(bool, gericht);
        QFETCH(double, hoehe);
        MDIHauptmenu *m = kasse->fenster;
        // Scale units of the main window; u, a sixtieth of the width, serves below as margin and
        // gap, and Lage::pixel turns units into pixels.
        const double w = m->ScaleWidth();
        const double h = m->ScaleHeight();
        const double u = w / 60;
        // Built directly on the main window rather than through the page, so only its layout is
        // under test.
        std::unique_ptr<Stammdialog> d;
        if (gericht)
            d = std::make_unique<frmGericht>(m);
        else
            d = std::make_unique<frmWarengruppe>(m);
        // Its designed share of the screen, higher where its rows need a finger's height.
        QCOMPARE(d->width(), Lage::pixel(w * 0.5));
        // At least, not equal, since rows may grow to a finger's height.
        QVERIFY(d->height() >= Lage::pixel(h * hoehe));
        // Only line edits named "txt…" must be a finger high.
        for (const QWidget *feld : d->Frame1->findChildren<QLineEdit *>())
            if (feld->objectName().startsWith(QLatin1String("txt")))
                QVERIFY2(feld->height() >= Steuerelemente::zeilenhoehe(), qPrintable(feld->objectName()));
        for (const QWidget *liste : {d->ComboBonDrucker, d->ComboStationsDrucker})
            QVERIFY(liste->height() >= Steuerelemente::zeilenhoehe());
        // The printer classes' drop-down: every row a finger high.
        d->show();
        d->ComboBonDrucker->showPopup();
        QAbstractItemView *klassen = d->ComboBonDrucker->view();
        // QTRY_VERIFY retries while processing events until the popup is shown or the wait runs
        // out.
        QTRY_VERIFY(klassen->isVisible());
        QVERIFY(klassen->model()->rowCount() >= 2);
        for (int i = 0; i < klassen->model()->rowCount(); ++i)
            QVERIFY2(klassen->visualRect(klassen->model()->index(i, 0)).height() >= Steuerelemente::zeilenhoehe(),
                     qPrintable(QString::number(klassen->visualRect(klassen->model()->index(i, 0)).height())));
        d->ComboBonDrucker->hidePopup();
        // Centred on the main window's client area.
        const QPoint mitte = d->pos() + QPoint(d->width() / 2, d->height() / 2) - m->mapToGlobal(QPoint(0, 0));
        QVERIFY(qAbs(mitte.x() - Lage::pixel(w / 2)) <= 1);
        QVERIFY(qAbs(mitte.y() - Lage::pixel(h / 2)) <= 1);
        const QRect f = d->Frame1->geometry();
        // The frame sits one unit in from the dialog's top-left corner.
        QCOMPARE(f.topLeft(), QPoint(Lage::pixel(u), Lage::pixel(u)));
        // Label, gap and field of twice its width centred in the frame as one row.
        const QLabel *l = d->lblFieldLabel.at(0);
        QVERIFY(qAbs(l->width() - f.width() * 0.25) <= 1);
        // Worked: a frame 400 wide gives a label of 100 and a field of 200; with a 10-pixel gap
        // the row is 310 wide, its centre, label x + 155, must be 200, so x is 45.
        QVERIFY(qAbs(l->x() + (l->width() * 3 + Lage::pixel(u)) / 2.0 - f.width() / 2.0) <= 2);
        // "Abbrechen" ends with the frame, "Speichern" one unit left of it, both 1305 wide and
        // 495 high, or a finger.
        QCOMPARE(d->cmdAbbrechen->size(),
                 QSize(Lage::pixel(1305), std::max(Lage::pixel(495), Steuerelemente::zeilenhoehe() + 2)));
        QVERIFY(qAbs(d->cmdAbbrechen->geometry().right() - f.right()) <= 1);
        QVERIFY(qAbs(d->cmdSpeichern->x() - (d->cmdAbbrechen->x() - Lage::pixel(1305) - Lage::pixel(u))) <= 1);
        QCOMPARE(d->cmdSpeichern->y(), d->cmdAbbrechen->y());
        // QRect::bottom() is the frame's last pixel row, so +1 is the row below it; the buttons
        // start half a unit lower.
        QVERIFY(qAbs(d->cmdAbbrechen->y() - (f.bottom() + 1 + Lage::pixel(u / 2))) <= 1);
        QCOMPARE(d->ComboBonDrucker->currentText(), QStringLiteral("Thekendrucker"));
        // With no station flagged as a printer, unlike in neuesGericht, only "kein Drucker" is
        // offered.
        QCOMPARE(d->ComboStationsDrucker->count(), 1);
        QCOMPARE(d->ComboStationsDrucker->currentText(), QStringLiteral("kein Drucker"));
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs the class's test
// slots; the moc include compiles the meta-object code the Q_OBJECT class needs within this file.
QTEST_MAIN(TstSpeisekarte)
#include "tst_speisekarte.moc"

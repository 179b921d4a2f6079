// The room plan and the order screen of a started till: opening a table, the item grid, the
// keypad, the key panel and the menu tree.
#include "../shell/Kasse.h"
#include "Abfragetakt.h"
#include "common/Bildfeld.h"
#include "common/Farben.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "order/Bestelltasten.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/TischRaster.h"
#include "shell/frmLink.h"
#include "Testdaten.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

QStringList zeilen()
{
    return Testdaten::zeilen(
        QStringLiteral("SELECT Tisch, TischDetails, Kellner, PLU, Menge, GPREIS FROM OffeneTische ORDER BY ID"));
}

TischBild *bild(const QString &tisch)
{
    for (TischBild *b : frmRaum::instanz()->picTisch)
        if (b->name() == tisch && b != frmRaum::instanz()->picTisch.at(0))
            return b;
    return nullptr;
}

// A line of another waiter, as the commit leaves it.
void fremdeZeile(const QString &tisch, const QString &kellner, const QString &details = QStringLiteral("Alt"))
{
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, PLU, PLU_ID, Menge, "
                       "Menge_Text, Gericht, EPREIS, GPREIS, Extra) VALUES (0, ?, 'Gastraum', ?, ?, '17', '17', 1, "
                       "'1x', 'Pils 0,3l', '2,90', '2,90', 'Nein')"),
        {kellner, tisch, details});
}

void tasten(const QString &folge)
{
    // The keypad's keys by their codes: digits 96-105, "x" 106, Enter 13.
    frmTastenMenu2 *t = frmTastenMenu2::instanz();
    for (const QChar c : folge) {
        if (c == QLatin1Char('x'))
            t->TastenMenu2(106);
        else if (c == QLatin1Char('E'))
            t->TastenMenu2(13);
        else
            t->TastenMenu2(96 + c.digitValue());
    }
}

} // namespace

class TstBestellbildschirm : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

    void oeffnen(const QString &tisch)
    {
        Kasse::tischOeffnen(tisch);
    }
    bool bestellbildschirm()
    {
        return frmTisch::instanz()->isVisible() && frmTastenMenu1::instanz()->isVisible()
            && frmTastenMenu2::instanz()->isVisible() && !frmRaum::instanz()->isVisible()
            && !frmLink::instanz()->isVisible();
    }

private slots:
    void initTestCase() { Tastatur::einrichten(); }
    void init()
    {
        kasse = new Kasse;
        Kasse::anmelden(QStringLiteral("1111"));
    }
    void cleanup()
    {
        delete kasse;
        kasse = nullptr;
    }

    void raumplan()
    {
        frmRaum *raum = frmRaum::instanz();
        QVERIFY(raum->isVisible());
        QCOMPARE(raum->picTisch.size(), 13); // template and the 12 tables of Gastraum
        TischBild *zwoelf = bild(QStringLiteral("12"));
        QVERIFY(zwoelf);
        // Stored offsets count from the room picture's corner.
        QCOMPARE(zwoelf->pos(), raum->imgLokal->pos() + QPoint(Masse::px(7900), Masse::px(5100)));

        // A table with new lines only, and one with another waiter's sent lines, are marked.
        fremdeZeile(QStringLiteral("3"), QStringLiteral("Anna"), QStringLiteral("Neu"));
        fremdeZeile(QStringLiteral("5"), QStringLiteral("Anna"));
        raum->BesetzteTische();
        QVERIFY(!bild(QStringLiteral("3"))->bild().isNull());
        QVERIFY(!bild(QStringLiteral("5"))->bild().isNull());
        QVERIFY(bild(QStringLiteral("4"))->bild().isNull());
    }

    void oeffnenRechte_data()
    {
        QTest::addColumn<QString>("fremd");        // another waiter's line on the table
        QTest::addColumn<bool>("eigene");          // and one of the signed-in waiter
        QTest::addColumn<QStringList>("entzogen"); // rights taken from the signed-in waiter
        QTest::addColumn<QString>("meldung");
        const QString station = QStringLiteral("Sie haben nicht die nötigen Rechte, um auf diese Station zuzugreifen");
        const QString tisch = QStringLiteral("Sie haben nicht die nötigen Rechte, um auf diesen Tisch zuzugreifen");
        QTest::newRow("freier Tisch") << "" << false << QStringList{} << "";
        QTest::newRow("freier Tisch ohne FremdeTische") << "" << false << QStringList{"FremdeTische"} << "";
        QTest::newRow("fremder Tisch mit Recht") << "Anna" << false << QStringList{} << "";
        QTest::newRow("fremder Tisch ohne Recht") << "Anna" << false << QStringList{"FremdeTische"} << tisch;
        QTest::newRow("gemeinsamer Tisch ohne Recht") << "Anna" << true << QStringList{"FremdeTische"} << "";
        QTest::newRow("ohne Stationsrecht") << "" << false << QStringList{"Gastraum"} << station;
        QTest::newRow("Station geht vor") << "Anna" << false << QStringList{"Gastraum", "FremdeTische"} << station;
        // Another person whose name of older data only looks or folds like the signed-in one's.
        QTest::newRow("Doppelgänger groß") << "CHEF" << false << QStringList{"FremdeTische"} << tisch;
        QTest::newRow("Doppelgänger Blank") << "Chef " << false << QStringList{"FremdeTische"} << tisch;
        QTest::newRow("Doppelgänger unsichtbar") << "C\u200Bhef" << false << QStringList{"FremdeTische"} << tisch;
    }

    void oeffnenRechte()
    {
        QFETCH(QString, fremd);
        QFETCH(bool, eigene);
        QFETCH(QStringList, entzogen);
        QFETCH(QString, meldung);
        if (!fremd.isEmpty())
            fremdeZeile(QStringLiteral("7"), fremd);
        if (eigene)
            fremdeZeile(QStringLiteral("7"), QString::fromLatin1(Testinstallation::Mitarbeiter));
        for (const QString &r : entzogen)
            Kasse::recht(QString::fromLatin1(Testinstallation::Mitarbeiter), r, 0);
        Meldung::protokollLeeren();
        oeffnen(QStringLiteral("7"));
        if (meldung.isEmpty()) {
            QVERIFY(Meldung::texte().isEmpty());
            QVERIFY(bestellbildschirm());
            QVERIFY(frmTastenMenu2::instanz()->TimerMenu2->isActive());
            QVERIFY(!frmRaum::instanz()->TimerTischauswahl->isActive());
            QVERIFY(kasse->fenster->imgMenu->isHidden());
        } else {
            QCOMPARE(Meldung::texte(), QStringList{meldung});
            QVERIFY(frmRaum::instanz()->isVisible());
            QVERIFY(!frmTisch::instanz()->isVisible());
        }
    }

    void tischnummerTippen()
    {
        Abfragetakt takt;
        // Keypad 1 2 Enter on the room plan opens table 12; a number without a table opens nothing.
        frmRaum *raum = frmRaum::instanz();
        for (const char *folge : {"99", "12"}) {
            for (const char *c = folge; *c; ++c)
                mdlAPI::TischTasteAbfragen(Tastatur::vbKeyNumpad0 + (*c - '0'), QString(QChar(*c)));
            mdlAPI::TischTasteAbfragen(Tastatur::vbKeyReturn, QStringLiteral("ENTER"));
            QVERIFY(raum->txtTischauswahl->text().isEmpty());
        }
        QCOMPARE(Programmzustand::AktuellerTisch, QStringLiteral("12"));
        QVERIFY(bestellbildschirm());
    }

    // A table opens on its sent lines, unless lines wait that a send left new (a ticket the print
    // service never took): then on those, with their sum, so that nobody types them again.
    void oeffnenZeigtWartendeZeilen_data()
    {
        QTest::addColumn<QStringList>("zeilen"); // station|details of the lines on table 7
        QTest::addColumn<QString>("ansicht");
        QTest::addColumn<int>("gezeigt");
        QTest::addColumn<QString>("summe");
        QTest::newRow("frei") << QStringList{} << "Alt" << 0 << "";
        QTest::newRow("gesendet") << QStringList{"Gastraum|Alt"} << "Alt" << 1 << "2,90 €";
        QTest::newRow("wartend") << QStringList{"Gastraum|Neu", "Gastraum|Neu"} << "Neu" << 2 << "5,80 €";
        QTest::newRow("gesendet und wartend") << QStringList{"Gastraum|Alt", "Gastraum|Neu"} << "Neu" << 1 << "2,90 €";
        QTest::newRow("wartend auf anderer Station") << QStringList{"Gastraum|Alt", "Biergarten|Neu"} << "Alt" << 1 << "2,90 €";
    }

    void oeffnenZeigtWartendeZeilen()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, ansicht);
        QFETCH(int, gezeigt);
        QFETCH(QString, summe);
        for (const QString &z : zeilen)
            Datenbank::instanz().ausfuehren(
                QStringLiteral("INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, PLU, PLU_ID, Menge, "
                               "Menge_Text, Gericht, EPREIS, GPREIS, Extra) VALUES (0, ?, ?, '7', ?, '17', '17', 1, "
                               "'1x', 'Pils 0,3l', '2,90', '2,90', 'Nein')"),
                {QString::fromLatin1(Testinstallation::Mitarbeiter), z.section('|', 0, 0), z.section('|', 1, 1)});
        // The view of the table left before must not carry over.
        oeffnen(QStringLiteral("12"));
        tasten(QStringLiteral("17E"));
        frmTastenMenu1::instanz()->ZurueckZumRaumplan();
        oeffnen(QStringLiteral("7"));
        frmTisch *f = frmTisch::instanz();
        QCOMPARE(f->cmdTisch->text(), ansicht);
        QCOMPARE(TischRaster::zeilen(), gezeigt);
        QCOMPARE(f->lblTischSumme->isVisible(), !summe.isEmpty());
        if (!summe.isEmpty())
            QCOMPARE(f->lblTischSumme->text(), summe);
        for (int i = 0; i < gezeigt; ++i)
            QCOMPARE(TischRaster::text(i, QStringLiteral("TischDetails")), ansicht);
    }

    void rasterUndSumme()
    {
        oeffnen(QStringLiteral("12"));
        frmTisch *f = frmTisch::instanz();
        // No lines: caption without colon, no sum, in either view.
        QCOMPARE(f->cmdTisch->text(), QStringLiteral("Alt"));
        QCOMPARE(TischRaster::ueberschrift(), QStringLiteral("Gastraum   Tisch 12"));
        QVERIFY(f->lblTischSumme->isHidden());
        QCOMPARE(TischRaster::zeilen(), 0);

        tasten(QStringLiteral("3x17E"));
        QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), QString());
        QCOMPARE(f->cmdTisch->text(), QStringLiteral("Neu"));
        QCOMPARE(TischRaster::zeilen(), 1);
        QCOMPARE(TischRaster::ueberschrift(), QStringLiteral("Gastraum   Tisch: 12"));
        QCOMPARE(f->lblTischSumme->text(), QStringLiteral("8,70 €"));
        QVERIFY(f->lblTischSumme->isVisible());

        tasten(QStringLiteral("110E"));
        mdlDatenbanken::ExtrasEintragen(TischRaster::text(1, QStringLiteral("ID")).toLongLong(), {"150"});
        tasten(QStringLiteral("17E"));
        // The merged drink is the first line; the last line of the grid's order is current.
        QCOMPARE(TischRaster::zeilen(), 3);
        QCOMPARE(TischRaster::text(2, QStringLiteral("Gericht")), QStringLiteral("+ 1x Pommes frites"));
        QCOMPARE(TischRaster::zelle(QStringLiteral("PLU_ID")), QStringLiteral("150"));
        QCOMPARE(f->dgrTisch->selectionModel()->selectedRows().size(), 1);
        // The five shown columns, the extra line without a quantity text, prices as currency.
        QTableView *r = f->dgrTisch;
        QStringList sichtbar;
        for (int v = 0; v < r->model()->columnCount(); ++v) {
            const int c = r->horizontalHeader()->logicalIndex(v);
            if (!r->isColumnHidden(c))
                sichtbar << r->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(sichtbar, (QStringList{"PLU", "Anz.", "Gericht", "E-Preis", "G-Preis"}));
        QCOMPARE(r->model()->index(0, 16).data().toString(), QStringLiteral("11,60 €"));

        // New lines only, view "Alt": empty grid, but the sum of every line.
        f->cmdTisch->click();
        QCOMPARE(f->cmdTisch->text(), QStringLiteral("Alt"));
        QCOMPARE(TischRaster::zeilen(), 0);
        QCOMPARE(f->lblTischSumme->text(), QStringLiteral("30,00 €"));
        f->cmdTisch->click();
        QCOMPARE(TischRaster::zeilen(), 3);
        QCOMPARE(TischRaster::zelle(QStringLiteral("PLU_ID")), QStringLiteral("150"));

        // Touching the grid drops a typed quantity; the touched row is the only one selected.
        frmTastenMenu2::instanz()->txtPLU->setText(QStringLiteral("3x"));
        const QPoint erste = r->visualRect(r->model()->index(0, 14)).center();
        QTest::mousePress(r->viewport(), Qt::LeftButton, {}, erste);
        QTest::mouseRelease(r->viewport(), Qt::LeftButton, {}, erste);
        QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), QString());
        QCOMPARE(TischRaster::zelle(QStringLiteral("PLU")), QStringLiteral("17"));
        QCOMPARE(r->selectionModel()->selectedRows().size(), 1);
    }

    // A booking repaints the new row and the sum, not the headers, and sets each column's width
    // at most once: a width set twice or a header repaint doubled what painting a booking costs.
    void buchungMaltWenig()
    {
        oeffnen(QStringLiteral("12"));
        tasten(QStringLiteral("17E"));
        QTableView *r = frmTisch::instanz()->dgrTisch;
        QHeaderView *kopf = r->horizontalHeader();
        struct Maler : QObject {
            QObject *raster = nullptr, *kopf = nullptr;
            int rasterGemalt = 0, kopfGemalt = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint) {
                    rasterGemalt += o == raster;
                    kopfGemalt += o == kopf;
                }
                return false;
            }
        } maler;
        maler.raster = r->viewport();
        maler.kopf = kopf->viewport();
        r->viewport()->installEventFilter(&maler);
        kopf->viewport()->installEventFilter(&maler);
        QVERIFY(QTest::qWaitForWindowExposed(r->window()));
        QCoreApplication::processEvents();
        // Whatever the first booking left to paint is painted now, not counted below.
        r->window()->repaint();
        QMap<int, int> gesetzt;
        connect(kopf, &QHeaderView::sectionResized, this, [&gesetzt](int spalte) { ++gesetzt[spalte]; });

        maler.rasterGemalt = maler.kopfGemalt = 0;
        tasten(QStringLiteral("110E"));
        QTRY_VERIFY(maler.rasterGemalt > 0);
        QCOMPARE(maler.kopfGemalt, 0);
        QVERIFY2(gesetzt.isEmpty(), qPrintable(QStringLiteral("%1 Spalten neu gesetzt").arg(gesetzt.size())));

        // A five-digit quantity needs a wider quantity column: set once, the name gives way once.
        maler.rasterGemalt = 0;
        tasten(QStringLiteral("9999x17E"));
        QCOMPARE(TischRaster::text(0, QStringLiteral("Menge_Text")), QStringLiteral("10000x"));
        QTRY_VERIFY(maler.rasterGemalt > 0);
        QVERIFY(!gesetzt.isEmpty());
        for (auto it = gesetzt.cbegin(); it != gesetzt.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("Spalte %1 %2-mal gesetzt").arg(it.key()).arg(it.value())));
    }

    void tastenfeld()
    {
        oeffnen(QStringLiteral("12"));
        frmTastenMenu2 *t = frmTastenMenu2::instanz();
        // Open prices: 250 "&Getränke", 3x250 "&Speise"; a single digit books nothing.
        tasten(QStringLiteral("250"));
        t->TastenMenu2(71);
        tasten(QStringLiteral("3x250"));
        t->TastenMenu2(83);
        tasten(QStringLiteral("5"));
        t->TastenMenu2(71);
        QCOMPARE(t->txtPLU->text(), QString());
        // "C" clears; "3x" and Enter finds no article.
        tasten(QStringLiteral("12"));
        t->TastenMenu2(67);
        QCOMPARE(t->txtPLU->text(), QString());
        tasten(QStringLiteral("3xE"));
        QCOMPARE(Meldung::texte(), QStringList{"Gericht nicht gefunden"});
        QCOMPARE(zeilen(), (QStringList{"12|Neu|Chef|998|1|2,50", "12|Neu|Chef|999|3|7,50"}));
    }

    void tastaturAmBestellbildschirm()
    {
        Abfragetakt takt;
        oeffnen(QStringLiteral("12"));
        // 2, *, 1, 7, Enter on the keypad books two of article 17.
        for (int code : {98, 106, 97, 103})
            mdlAPI::BestellTasteAbfragen(code, QString());
        QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), QStringLiteral("2x17"));
        QVERIFY(!mdlAPI::BestellTasteAbfragen(Tastatur::vbKeyReturn, QStringLiteral("ENTER")));
        QCOMPARE(zeilen(), QStringList{"12|Neu|Chef|17|2|5,80"});
    }

    void schnellwahl()
    {
        oeffnen(QStringLiteral("12"));
        frmSchnellwahltaste *p = frmSchnellwahltaste::instanz();
        QVERIFY(p->isVisible());
        QVERIFY(!frmkarteAuswahl::geladen() || frmkarteAuswahl::instanz()->isHidden());
        QStringList haupt;
        for (int i = 1; i < p->cmdWG.size(); ++i)
            haupt << p->cmdWG.at(i)->text();
        QCOMPARE(haupt, (QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}));
        QTableWidget *g = p->mshflgrdSchnellwahltaste;
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(g->item(1, 2)->text(), QStringLiteral("Pils"));
        QCOMPARE(p->Text1.size(), 1 + 30); // the template and one PLU box per key

        // "3x", then the key Pils: three of 17.
        tasten(QStringLiteral("3x"));
        QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(1, 2)).center());
        QVERIFY(p->MSHFlexGrid1->isVisible());
        QCOMPARE(p->MSHFlexGrid1->item(0, 0)->text(), QStringLiteral("Pils"));
        QTest::mouseClick(p->MSHFlexGrid1->viewport(), Qt::LeftButton);
        // A main key twice rebuilds the same boxes once; a key without text books nothing.
        QTest::mousePress(p->cmdWG.at(3), Qt::LeftButton);
        QTest::mouseRelease(p->cmdWG.at(3), Qt::LeftButton);
        QTest::mousePress(p->cmdWG.at(3), Qt::LeftButton);
        QTest::mouseRelease(p->cmdWG.at(3), Qt::LeftButton);
        QCOMPARE(p->Text1.size(), 1 + 30);
        QCOMPARE(Farben::hintergrundVon(p->cmdWG.at(3)), Farben::TasteGewaehlt);
        QCOMPARE(Farben::hintergrundVon(p->cmdWG.at(1)), Farben::TasteNormal);
        // The key under the mouse keeps its hover colour: the move is not also one over the background.
        QTest::mouseMove(p->cmdWG.at(2));
        QCOMPARE(Farben::hintergrundVon(p->cmdWG.at(2)), Farben::TasteUnterMaus);
        QCOMPARE(Farben::hintergrundVon(p->cmdWG.at(3)), Farben::TasteGewaehlt);
        QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(0, 4)).center());
        QTest::mouseClick(p->MSHFlexGrid1->viewport(), Qt::LeftButton);
        QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(1, 4)).center());
        QTest::mouseClick(p->MSHFlexGrid1->viewport(), Qt::LeftButton);
        QCOMPARE(zeilen(), (QStringList{"12|Neu|Chef|17|3|8,70", "12|Neu|Chef|113|1|11,50"}));
    }

    void speisekarte()
    {
        oeffnen(QStringLiteral("12"));
        // The groups were read when the first table opened: one added since is not in the tree.
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Warengruppe (WG, IDWG) VALUES ('Cocktails', 'Getränke')"));
        frmTastenMenu2 *t = frmTastenMenu2::instanz();
        t->TastenMenu2(75);
        QCOMPARE(t->cmdTastenMenu2.at(0)->text(), QStringLiteral("Direktwahl"));
        frmkarteAuswahl *k = frmkarteAuswahl::instanz();
        QVERIFY(k->isVisible());
        QVERIFY(frmSchnellwahltaste::instanz()->isHidden());
        QTreeWidget *baum = k->TreeViewWarengruppe;
        QCOMPARE(baum->topLevelItemCount(), 2);
        QCOMPARE(baum->topLevelItem(0)->text(0), QStringLiteral("Getränke"));
        QCOMPARE(baum->topLevelItem(0)->childCount(), 4);
        QCOMPARE(baum->topLevelItem(1)->childCount(), 4);
        QTreeWidgetItem *bier = baum->topLevelItem(0)->child(1);
        QCOMPARE(bier->text(0), QStringLiteral("Bier"));
        emit baum->itemClicked(bier, 0);
        QCOMPARE(k->ListViewArtikelgruppe->topLevelItemCount(), 5);
        QTreeWidgetItem *pils = k->ListViewArtikelgruppe->topLevelItem(1);
        QCOMPARE(pils->text(0), QStringLiteral("17"));
        QCOMPARE(pils->text(2), QStringLiteral("2,90"));
        // The typed quantity is lost: one piece.
        tasten(QStringLiteral("3x"));
        emit k->ListViewArtikelgruppe->itemDoubleClicked(pils, 0);
        QCOMPARE(t->txtPLU->text(), QString());
        QCOMPARE(zeilen(), QStringList{"12|Neu|Chef|17|1|2,90"});
        emit baum->itemClicked(baum->topLevelItem(1)->child(3), 0);
        QCOMPARE(k->ListViewArtikelgruppe->topLevelItem(5)->text(2), QStringLiteral(",80"));

        // The next table opens with the menu tree; the switch key twice brings the panel back.
        frmTastenMenu1::ZurueckZumRaumplan();
        oeffnen(QStringLiteral("5"));
        QVERIFY(k->isVisible());
        t->TastenMenu2(75);
        QCOMPARE(t->cmdTastenMenu2.at(0)->text(), QStringLiteral("Speise&karte"));
        QVERIFY(frmSchnellwahltaste::instanz()->isVisible());
        QVERIFY(k->isHidden());
    }
};

QTEST_MAIN(TstBestellbildschirm)
#include "tst_bestellbildschirm.moc"

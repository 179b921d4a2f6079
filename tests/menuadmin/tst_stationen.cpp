// The stations page: its list, the tab change that sets the current station, and the
// table-layout editor's resizing, dragging and storing.
#include "../shell/Kasse.h"

#include "common/Bildfeld.h"
#include "common/Lage.h"
#include "common/Programmzustand.h"
#include "common/SSTab.h"
#include "Listen.h"
#include "menuadmin/frmStationen.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// Shorthand for the single shared database that the tests seed rows into and read stored table
// geometry back from.
Datenbank &db()
{
    return Datenbank::instanz();
}

// A mouse event at a point of w (which may lie outside it, as during a drag).
void maus(QWidget *w, QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons knoepfe)
{
    // The global position is mapped from w's own point, so local and global coordinates agree even
    // when p lies outside w; sendEvent delivers synchronously, so the page has handled the event
    // before the next check runs.
    QMouseEvent e(art, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, knoepfe, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move changes no button, so only the held buttons are passed: NoButton is a hover, LeftButton a
// drag or resize in progress.
void bewegen(QWidget *w, QPoint p, Qt::MouseButtons knoepfe = Qt::NoButton)
{
    maus(w, QEvent::MouseMove, p, Qt::NoButton, knoepfe);
}

// Reads the first stored row for the named table in the same order geometrie returns, top, left,
// width, height, so the two lists compare directly.
QVariantList gespeichert(const QString &name)
{
    const Datensatz rs =
        db().abfrage("SELECT Oben, Links, Breite, Hoehe FROM TabellePicTisch WHERE Name = ?", {name});
    return {rs.wert(0, 0).toDouble(), rs.wert(0, 1).toDouble(), rs.wert(0, 2).toDouble(), rs.wert(0, 3).toDouble()};
}

QVariantList geometrie(const QWidget *w)
{
    return {Lage::oben(w), Lage::links(w), Lage::breite(w), Lage::hoehe(w)};
}

} // namespace

// QtTest runs init before and cleanup after each private slot, so every test starts from a new
// Kasse, freshly seeded stations and an empty message log.
class TstStationen : public QObject
{
    Q_OBJECT
    std::unique_ptr<Kasse> kasse;
    // Taken from frmStationen::instanz() in init and not owned here.
    frmStationen *st = nullptr;

    // Chooses the station in the list and opens the tab "Stationsdetails".
    void details(int zeile)
    {
        // Going to tab 0 first makes the later setTab(1) a real change of tab, which is what loads
        // the chosen station.
        st->SSTabStationen->setTab(0);
        st->ListViewStationen->setCurrentItem(st->ListViewStationen->topLevelItem(zeile));
        st->SSTabStationen->setTab(1);
    }

    // Index 0 exists even for a station without tables (Saal leaves a size of 1), so table boxes
    // start at index 1.
    TischBild *box(int i) { return st->picTisch.at(i); }

private slots:
    void init()
    {
        kasse = std::make_unique<Kasse>();
        // 10 twips a pixel: the edges of the layout rules fall on whole pixels.
        Masse::dpiSetzen(144);
        // Gastraum and Biergarten are already present; the two inserts land after them, giving the
        // four-row order checked in liste.
        db().ausfuehren("UPDATE Stationen SET abger_Tagesumsatz = '1234,50' WHERE Station = 'Gastraum'");
        db().ausfuehren("INSERT INTO Stationen (Station) VALUES ('Terrasse')");
        db().ausfuehren("INSERT INTO Stationen (Station) VALUES ('Saal')");
        st = frmStationen::instanz();
        // zahlenWirdNichtGespeichert expects exactly one message, so earlier messages must not
        // remain in the log.
        Meldung::protokollLeeren();
    }
    void cleanup()
    {
        // Clears any scripted answers so none carry over into the next test.
        Meldung::skriptAntworten({});
        kasse.reset();
        Masse::dpiSetzen(96);
    }

    void liste()
    {
        QTreeWidget *l = st->ListViewStationen;
        QCOMPARE(l->headerItem()->text(0), QStringLiteral("Station"));
        QCOMPARE(l->headerItem()->text(1), QStringLiteral("offene Bestellungen"));
        // The leading space is part of the expected header text.
        QCOMPARE(l->headerItem()->text(2), QStringLiteral(" abger. Tagesumsatz"));
        QCOMPARE(l->topLevelItemCount(), 4);
        QStringList s;
        for (int i = 0; i < 4; ++i)
            s << l->topLevelItem(i)->text(0) + '|' + l->topLevelItem(i)->text(1) + '|' + l->topLevelItem(i)->text(2);
        // The revenue string set in init appears unchanged; the open-orders column is empty for
        // every station.
        QCOMPARE(s, (QStringList{"Gastraum||1234,50", "Biergarten||", "Terrasse||", "Saal||"}));
        QCOMPARE(l->currentItem(), l->topLevelItem(0));
    }

    void tabwechsel()
    {
        details(1);
        QCOMPARE(Programmzustand::AktuelleStation, QStringLiteral("Biergarten"));
        QCOMPARE(st->imgLokal->pfad(), QStringLiteral("\\image\\Biergarten.emf"));
        QCOMPARE(st->picTisch.size(), 9);
        QCOMPARE(box(1)->name(), QStringLiteral("21"));
        QCOMPARE(geometrie(box(1)), (QVariantList{900.0, 900.0, 1500.0, 1500.0}));
        // The marker's lower-right two thirds lie outside box 1.
        QVERIFY(st->lblmarkierung->isVisible());
        const QLabel *m = st->lblmarkierung;
        // 900 + 1500 = 2400 is the box's right edge, so the marker's first third ends there; the
        // tolerance of 10 twips is one pixel at 144 dpi.
        QVERIFY(qAbs(Lage::links(m) + Lage::breite(m) / 3 - 2400) <= 10);
        QVERIFY(qAbs(Lage::oben(m) + Lage::hoehe(m) / 3 - 2400) <= 10);

        // Going back to the list sets the station again; the third has no picture, the fourth
        // keeps the one before.
        st->ListViewStationen->setCurrentItem(st->ListViewStationen->topLevelItem(2));
        // The row is chosen while tab 1 is shown; only the switch back to tab 0 makes it the
        // current station.
        st->SSTabStationen->setTab(0);
        QCOMPARE(Programmzustand::AktuelleStation, QStringLiteral("Terrasse"));
        QVERIFY(st->imgLokal->leer());
        details(0);
        QCOMPARE(st->imgLokal->pfad(), QStringLiteral("\\image\\Gastraum.emf"));
        details(3);
        QCOMPARE(Programmzustand::AktuelleStation, QStringLiteral("Saal"));
        QCOMPARE(st->imgLokal->pfad(), QStringLiteral("\\image\\Gastraum.emf"));
        // No tables: no marker.
        QCOMPARE(st->picTisch.size(), 1);
        QVERIFY(st->lblmarkierung->isHidden());
        QVERIFY(Meldung::texte().isEmpty());
    }

    void randband_data()
    {
        QTest::addColumn<int>("vonRechts");
        QTest::addColumn<int>("vonUnten");
        QTest::addColumn<int>("zeiger");
        QTest::addColumn<int>("modus");
        // At 10 twips a pixel, 9 px from the edge is 90 twips, which lies inside the band, while
        // 10 px (100 twips) and 8 px (80 twips) lie on its edges and count as outside.
        QTest::newRow("rechts") << 9 << 50 << 9 << 3;
        QTest::newRow("genau W-100") << 10 << 50 << 0 << 0;
        QTest::newRow("genau W-80") << 8 << 50 << 0 << 0;
        QTest::newRow("unten") << 50 << 9 << 7 << 4;
        QTest::newRow("Ecke: rechts gewinnt") << 9 << 9 << 9 << 3;
        QTest::newRow("innen") << 50 << 50 << 0 << 0;
    }
    void randband()
    {
        QFETCH(int, vonRechts);
        QFETCH(int, vonUnten);
        QFETCH(int, zeiger);
        QFETCH(int, modus);
        // Only a hover is sent, with no button held, so the page just sets the pointer and mode.
        details(0);
        TischBild *b = box(1);
        bewegen(b, QPoint(b->width() - vonRechts, b->height() - vonUnten));
        QCOMPARE(st->MousePointer(), zeiger);
        QCOMPARE(st->GroessenModus, modus);
        // Leaving the band makes the pointer normal; the mode stays.
        bewegen(b, QPoint(5, 5));
        QCOMPARE(st->MousePointer(), 0);
        QCOMPARE(st->GroessenModus, modus);
    }

    void breiteZiehen()
    {
        details(0);
        TischBild *b = box(1); // 1300 x 1000 twips
        const QVariantList vorher = gespeichert("1");
        // The hover sets the resize mode first, so the following press starts a resize, not a
        // drag, and gezogen() stays null.
        bewegen(b, QPoint(b->width() - 9, 10));
        maus(b, QEvent::MouseButtonPress, QPoint(b->width() - 9, 10), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!st->gezogen());
        // The width follows the pointer's x: 60 px times 10 = 600 twips; only widths strictly
        // between 200 and 5000 are taken.
        bewegen(b, QPoint(60, 10), Qt::LeftButton);
        QCOMPARE(Lage::breite(b), 600.0);
        bewegen(b, QPoint(20, 10), Qt::LeftButton); // exactly 200: refused
        QCOMPARE(Lage::breite(b), 600.0);
        bewegen(b, QPoint(500, 10), Qt::LeftButton); // exactly 5000: refused
        QCOMPARE(Lage::breite(b), 600.0);
        bewegen(b, QPoint(499, 10), Qt::LeftButton);
        QCOMPARE(Lage::breite(b), 4990.0);
        QCOMPARE(gespeichert("1"), vorher); // nothing stored before the release
        maus(b, QEvent::MouseButtonRelease, QPoint(499, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(st->MousePointer(), 0);
        // Top and left stay at 700; only the width changes to 4990 twips.
        QCOMPARE(gespeichert("1"), (QVariantList{700.0, 700.0, 4990.0, 1000.0}));
    }

    void hoeheZiehenEndetAusserhalb()
    {
        details(0);
        TischBild *b = box(2);
        bewegen(b, QPoint(10, b->height() - 9));
        maus(b, QEvent::MouseButtonPress, QPoint(10, b->height() - 9), Qt::LeftButton, Qt::LeftButton);
        // 150 px gives a height of 1500 twips.
        bewegen(b, QPoint(10, 150), Qt::LeftButton);
        QCOMPARE(Lage::hoehe(b), 1500.0);
        // Beside the box the resize ends; back in the band with the button down it goes on.
        bewegen(b, QPoint(b->width() + 5, 160), Qt::LeftButton);
        QCOMPARE(st->MousePointer(), 0);
        QCOMPARE(Lage::hoehe(b), 1500.0);
        bewegen(b, QPoint(10, b->height() - 9), Qt::LeftButton);
        // The band is entered again with the button still down, so the resize goes on without a
        // new press.
        QCOMPARE(st->MousePointer(), 7);
        bewegen(b, QPoint(10, 170), Qt::LeftButton);
        QCOMPARE(Lage::hoehe(b), 1700.0);
        maus(b, QEvent::MouseButtonRelease, QPoint(10, 170), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(gespeichert("2").at(3).toDouble(), 1700.0);
    }

    void ziehenAufsBild()
    {
        details(0);
        TischBild *b = box(1);
        const QVariantList vorher = gespeichert("1");
        // A press inside the box, away from the band, starts a drag instead of a resize.
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(st->gezogen() == b);
        // Dropped on the picture at a free place: the grab point lies under the pointer.
        const QPoint ziel = b->mapFrom(st->picLokal, QPoint(400, 300));
        bewegen(b, ziel, Qt::LeftButton);
        maus(b, QEvent::MouseButtonRelease, ziel, Qt::LeftButton, Qt::NoButton);
        // The box is placed so the grab point (10,10) sits under the drop point: 400 - 10 = 390,
        // 300 - 10 = 290.
        QCOMPARE(b->pos(), QPoint(390, 290));
        QCOMPARE(gespeichert("1"), vorher);

        // A press and release without a move stores the new place.
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        maus(b, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        // The stored values are the pixel position times 10 twips: 290 px gives a top of 2900 and
        // 390 px a left of 3900; width and height are kept.
        QCOMPARE(gespeichert("1"), (QVariantList{2900.0, 3900.0, vorher.at(2), vorher.at(3)}));
    }

    void ziehenVerworfen()
    {
        details(0);
        TischBild *b = box(1);
        const QPoint alt = b->pos();
        // Dropped on the tab strip: nothing moves.
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        const QPoint leiste = b->mapFrom(st, QPoint(5, 5));
        // The tab strip's point (5,5) lies outside the picture, so the drop is rejected.
        maus(b, QEvent::MouseButtonRelease, leiste, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(b->pos(), alt);
        // Dropped on the picture, then the tab chosen again: back at the stored place.
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        maus(b, QEvent::MouseButtonRelease, b->mapFrom(st->picLokal, QPoint(400, 300)), Qt::LeftButton,
             Qt::NoButton);
        QVERIFY(b->pos() != alt);
        // The station is reloaded from the table, so the unstored move is discarded; the box is
        // fetched again through picTisch.
        details(0);
        QCOMPARE(box(1)->pos(), alt);
    }

    void ziehenAufAndereBox()
    {
        details(0);
        TischBild *b = box(1);
        TischBild *ziel = box(2);
        const QVariantList vorher1 = gespeichert("1");
        const QVariantList vorher2 = gespeichert("2");
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        const QPoint p = b->mapFromGlobal(ziel->mapToGlobal(QPoint(20, 30)));
        maus(b, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        // The drop point (20,30) inside the target minus the grab point (10,10) gives the offset
        // (10,20).
        QCOMPARE(b->pos(), ziel->pos() + QPoint(10, 20));
        // The target went behind the other boxes, but stays over the picture.
        const QObjectList kinder = st->picLokal->children();
        QVERIFY(kinder.indexOf(ziel) < kinder.indexOf(b));
        QVERIFY(kinder.indexOf(st->imgLokal) < kinder.indexOf(ziel));
        // Dropping onto another box stores neither box's position.
        QCOMPARE(gespeichert("1"), vorher1);
        QCOMPARE(gespeichert("2"), vorher2);
    }

    void zahlenWirdNichtGespeichert()
    {
        db().ausfuehren("INSERT INTO TabellePicTisch (Station, Name, Oben, Links, Breite, Hoehe) "
                        "VALUES ('Gastraum', 'Zahlen', 100, 100, 300, 300)");
        details(0);
        // The new row is loaded last, so its box is the last entry of picTisch.
        TischBild *b = letztes(st->picTisch);
        QCOMPARE(b->name(), QStringLiteral("Zahlen"));
        maus(b, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        // This is the press and release without a move that stores the place in ziehenAufsBild;
        // for this row it gives one message instead, and the top stays at 100.
        maus(b, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(Meldung::texte().size(), 1);
        QCOMPARE(gespeichert("Zahlen").at(0).toDouble(), 100.0);
    }
};

// QTEST_MAIN supplies a main that creates the QApplication the widgets and sent events need; the
// moc include below is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstStationen)
#include "tst_stationen.moc"

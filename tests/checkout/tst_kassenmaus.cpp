#include "checkout/Datengitter.h"
#include "checkout/frmGutscheinTasten.h"
#include "checkout/frmTotal.h"
#include "common/Bericht.h"
#include "common/Farben.h"
#include "common/Meldung.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zeilen.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The mouse on the checkout: hover colours of its keys, the double click that opens the voucher
// pad, and the voucher pad's keys.
class TestKassenmaus : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

    static QVector<QPushButton *> tasten(const frmTotal &t)
    {
        return {t.cmdAllesNachRechts, t.cmdNurMarkierungNachRechts, t.cmdAllesNachLinks, t.cmdNurMarkierungNachLinks,
                t.cmdPeldenbon,       t.cmdRechnung,                t.cmdKeinBon,        t.cmdSchliessen};
    }
    // The keys coloured as under the mouse.
    static QStringList hervorgehoben(const frmTotal &t)
    {
        QStringList namen;
        for (QPushButton *k : tasten(t))
            if (Farben::hintergrundVon(k) == Farben::TasteUnterMaus)
                namen << k->objectName();
        return namen;
    }

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }
    void init()
    {
        m_inst = Testdaten::installationAmTisch(QStringLiteral("7"));
        Zeilen::anlegen(QStringLiteral("Gastraum"), QStringLiteral("7"), QStringLiteral("17 2 2,90"));
    }
    void cleanup() { m_inst.reset(); }

    // From "Rechnung" straight onto ">": only ">" is lit. Labels and grids change no colours;
    // the background and the payment frame put every key back.
    void hover()
    {
        frmTotal t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTest::mouseMove(t.cmdRechnung);
        QCOMPARE(hervorgehoben(t), QStringList{"cmdRechnung"});
        QTest::mouseMove(t.cmdNurMarkierungNachRechts);
        QCOMPARE(hervorgehoben(t), QStringList{"cmdNurMarkierungNachRechts"});
        QTest::mouseMove(t.lblVonTisch);
        QCOMPARE(hervorgehoben(t), QStringList{"cmdNurMarkierungNachRechts"});
        QTest::mouseMove(t.DataGrid2->tabelle->viewport());
        QCOMPARE(hervorgehoben(t), QStringList{"cmdNurMarkierungNachRechts"});
        QTest::mouseMove(t.Frame1, QPoint(t.Frame1->width() - 3, 3));
        QCOMPARE(hervorgehoben(t), QStringList());
        QTest::mouseMove(t.cmdPeldenbon);
        QTest::mouseMove(&t, QPoint(t.width() - 2, t.height() - 2));
        QCOMPARE(hervorgehoben(t), QStringList());
    }

    // "<" acts only on the row that is seen selected: a touch beside the rows keeps the highlight
    // on the row, and a grid whose highlight is gone gives "<" no row (no pad, nothing moved).
    void verdeckteZeile()
    {
        Zeilen::anlegen(QStringLiteral("Gastraum"), QStringLiteral("7"), QStringLiteral("30 1 2,40"));
        frmTotal t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTableView *g = t.DataGrid2->tabelle;
        QCOMPARE(t.DataGrid2->zeilen(), 2);
        QModelIndex pils;
        for (int c = 0; c < g->model()->columnCount() && !pils.isValid(); ++c)
            if (!g->isColumnHidden(c))
                pils = g->model()->index(0, c);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(pils).center());
        QCOMPARE(t.DataGrid2->text(QStringLiteral("PLU")), QStringLiteral("17"));
        const QPoint leer(5, g->viewport()->height() - 5);
        QVERIFY(!g->indexAt(leer).isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, leer);
        QVERIFY(g->selectionModel()->isRowSelected(0, QModelIndex()));
        // Ctrl takes no highlight away either.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(pils).center());
        QVERIFY(g->selectionModel()->isRowSelected(0, QModelIndex()));
        QVERIFY(t.DataGrid2->hatAktuelleZeile());

        g->clearSelection();
        QVERIFY(!t.DataGrid2->hatAktuelleZeile());
        Meldung::protokollLeeren();
        t.cmdNurMarkierungNachLinks->click();
        QCOMPARE(Meldung::texte(), QStringList{"Gericht nicht gefunden oder Tisch ist Leer"});
        QCOMPARE(Zeilen::lesen(QStringLiteral("Gastraum"), QStringLiteral("Zahlen")),
                 (QStringList{"17 2 2,90 = 5,80", "30 1 2,40 = 2,40"}));
    }

    // Only a double click on the dialog's own background opens the voucher pad.
    void doppelklick_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("pad");
        QTest::newRow("Hintergrund") << "" << true;
        QTest::newRow("Zahlungsrahmen") << "Frame1" << false;
        QTest::newRow("Überschrift") << "lblVonTisch" << false;
        QTest::newRow("Summe") << "lblTischSummeRechts" << false;
    }
    void doppelklick()
    {
        QFETCH(QString, ziel);
        QFETCH(bool, pad);
        frmTotal t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QWidget *w = ziel.isEmpty() ? &t : t.findChild<QWidget *>(ziel);
        QVERIFY(w);
        const QPoint stelle = ziel.isEmpty() ? QPoint(t.width() - 2, t.height() - 2) : QPoint(3, 3);
        bool gezeigt = false;
        QTimer::singleShot(0, this, [&] {
            if (frmGutscheinTasten *p = frmGutscheinTasten::offen()) {
                gezeigt = true;
                p->cmdAbbrechen_Click();
            }
        });
        QTest::mouseDClick(w, Qt::LeftButton, {}, stelle);
        QCoreApplication::processEvents();
        QCOMPARE(gezeigt, pad);
    }

    // The line grids draw no divider between "Anz." and "Gericht"; the other columns keep theirs.
    void keineTrennlinieNachAnzahl()
    {
        Zeilen::anlegen(QStringLiteral("Gastraum"), QStringLiteral("7"), QStringLiteral("30 1 2,40"));
        frmTotal t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTableView *v = t.DataGrid2->tabelle;
        QCOMPARE(v->model()->rowCount(), 2);
        const QImage bild = v->viewport()->grab().toImage();
        const int y = v->rowViewportPosition(0) + v->rowHeight(0) / 3;
        const auto rand = [&](const QString &kopf) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!v->isColumnHidden(c) && v->model()->headerData(c, Qt::Horizontal).toString() == kopf)
                    return v->columnViewportPosition(c) + v->columnWidth(c) - 1;
            return -1;
        };
        const int plu = rand(QStringLiteral("PLU")), anzahl = rand(QStringLiteral("Anz."));
        QVERIFY(plu > 2 && anzahl > plu);
        QVERIFY(bild.pixelColor(plu, y) != bild.pixelColor(plu - 2, y));
        QCOMPARE(bild.pixelColor(anzahl, y), bild.pixelColor(anzahl - 2, y));
    }

    // The payment options stand on the dialog's colour, not on the toolkit's button colour.
    void zahlartenFarbe()
    {
        frmTotal t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        for (QRadioButton *o : std::as_const(t.Option1)) {
            const QImage bild = o->grab().toImage();
            QCOMPARE(bild.pixelColor(o->width() - 2, 1), Farben::ole(Farben::FormHintergrund));
        }
    }

    // An empty bill settles nothing and says nothing, whatever voucher amount was typed.
    void leereRechnungMitGutschein()
    {
        frmTotal t;
        Meldung::skriptAntworten({QStringLiteral("17"), QStringLiteral("zehn")});
        t.Option1.at(2)->click();
        t.cmdAllesNachLinks->click();
        const QStringList vorher = Meldung::texte(); // the two voucher boxes
        t.cmdPeldenbon->click();
        QVERIFY(!t.abgerechnet());
        QCOMPARE(m_inst->dokumente().size(), 0);
        QCOMPARE(Meldung::texte(), vorher);
    }

    // A key of the voucher pad types with any mouse button going down.
    void gutscheinTasteJederKnopf()
    {
        frmGutscheinTasten p;
        QTest::mousePress(p.cmdTasten.at(3), Qt::LeftButton);
        QTest::mouseRelease(p.cmdTasten.at(3), Qt::LeftButton);
        QTest::mousePress(p.cmdTasten.at(4), Qt::RightButton);
        QTest::mouseRelease(p.cmdTasten.at(4), Qt::RightButton);
        QTest::mousePress(p.cmdTasten.at(5), Qt::MiddleButton);
        QTest::mouseRelease(p.cmdTasten.at(5), Qt::MiddleButton);
        QCOMPARE(p.txtFeldBetrag->text(), QStringLiteral("345"));
    }
};

QTEST_MAIN(TestKassenmaus)
#include "tst_kassenmaus.moc"

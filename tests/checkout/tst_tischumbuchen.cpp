/*
 * Checks the transfer dialog frmTischUmbuchen against a test installation at table 7, with lines
 * set up on Gastraum table 7 and Biergarten table 22. The number pad gets scripted answers through
 * Zahlenblock, and messages are read back through Meldung. Each test slot builds its own dialog.
 * The dialog asks for the target table while it is being built, so the answers must be scripted
 * before it is constructed. Moves are checked through Zeilen::lesen on the two stations, and
 * through the two grids.
 */
#include "checkout/Datengitter.h"
#include "checkout/frmTischUmbuchen.h"
#include "common/Bericht.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "order/frmTastenBasis.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zahlenblock.h"
#include "Zeilen.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

const QString Gastraum = QStringLiteral("Gastraum");
const QString Biergarten = QStringLiteral("Biergarten");

} // namespace

class TestTischUmbuchen : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }
    void init()
    {
        m_inst = Testdaten::installationAmTisch(QStringLiteral("7"));
        // Table 7 holds a plain drink (17), a dish with extras (110 with its +155 extra line,
        // three of each) and a line marked N. The oeffnen rows count on the N line being left out
        // of the dialog's left grid.
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), Zeilen::liste("17 2 2,90;110 3 15,90 E;+155 3 ,80"));
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), QStringLiteral("30 1 2,40 N"));
        // The fourth argument sets table 22 apart from the installation's own tables; the "fremder
        // Tisch" rows below depend on it.
        Zeilen::anlegen(Biergarten, QStringLiteral("22"), QStringLiteral("17 1 2,90"), QStringLiteral("Anna"));
    }
    void cleanup() { m_inst.reset(); }

    // Loading: right, target table, range, existence, station right, other waiter's table.
    void oeffnen_data()
    {
        QTest::addColumn<QString>("sperre");   // SQL run before, or empty
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<bool>("geoeffnet");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("station");

        const QString keine;
        // Table 8 lies on the same station. Table 21 lies on Biergarten, so StationNach must
        // follow the target table and not the source.
        QTest::newRow("Tisch derselben Station") << keine << QStringList{"8"} << true << "" << "Gastraum";
        QTest::newRow("Tisch einer anderen Station") << keine << QStringList{"21"} << true << "" << "Biergarten";
        // "Ok" on an empty field does not end the question: the pad is asked again and the second
        // answer, 8, opens the dialog.
        QTest::newRow("Ok auf leerem Feld, dann 8") << keine << QStringList{"Ok", "8"} << true << "" << "Gastraum";
        // The right is checked before the pad is shown. That is why this row scripts no answers,
        // and why the check on gezeigt expects the pad never to have been shown.
        QTest::newRow("ohne Recht PositionenUmbuchen") << "UPDATE Kellner SET PositionenUmbuchen = 0"
            << QStringList() << false << "Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen" << "";
        QTest::newRow("Abbrechen") << keine << QStringList{"Abbrechen"} << false << "" << "";
        QTest::newRow("eigener Tisch") << keine << QStringList{"7"} << false << "" << "";
        // The table name is compared as text: "07" is not taken as the source table 7, and it
        // fails as an unknown table.
        QTest::newRow("07 ist ein anderer Text") << keine << QStringList{"07"} << false << "Dieser Tisch existiert nicht." << "";
        // 0 and 10000001 fall outside the accepted range. 10000000 passes the range check and
        // fails only because no such table exists.
        QTest::newRow("0") << keine << QStringList{"0"} << false << "Bitte geben Sie eine richtige Tischnummer ein." << "";
        QTest::newRow("10000001") << keine << QStringList{"10000001"} << false
                                  << "Bitte geben Sie eine richtige Tischnummer ein." << "";
        QTest::newRow("10000000 gibt es nicht") << keine << QStringList{"10000000"} << false
                                                << "Dieser Tisch existiert nicht." << "";
        QTest::newRow("keine Stationsberechtigung") << "UPDATE Kellner SET Biergarten = 0" << QStringList{"21"} << false
                                                    << "keine Berechtigung" << "";
        // The station name differs from the right's column only in case, and that alone is enough
        // to deny the station right.
        QTest::newRow("keine Spalte genau dieses Namens") << "UPDATE TabellePicTisch SET Station = 'biergarten' WHERE Name = '21'"
                                                         << QStringList{"21"} << false << "keine Berechtigung" << "";
        QTest::newRow("fremder Tisch ohne FremdeTische") << "UPDATE Kellner SET FremdeTische = 0" << QStringList{"22"}
            << false << "Sie haben nicht die nötigen Rechte, um auf diesen Tisch zuzugreifen" << "";
        QTest::newRow("fremder Tisch mit FremdeTische") << keine << QStringList{"22"} << true << "" << "Biergarten";
    }
    void oeffnen()
    {
        QFETCH(QString, sperre);
        QFETCH(QStringList, antworten);
        QFETCH(bool, geoeffnet);
        QFETCH(QString, meldung);
        QFETCH(QString, station);
        // The SQL is applied before the dialog exists, because the dialog makes all its checks
        // while it is being built.
        if (!sperre.isEmpty())
            Datenbank::instanz().ausfuehren(sperre);
        int gezeigt = 0;
        Zahlenblock::antworten(antworten, &gezeigt);

        frmTischUmbuchen f;

        QCOMPARE(f.geoeffnet(), geoeffnet);
        QCOMPARE(Meldung::texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // The pad counts as shown exactly when this row scripted answers. A refusal found before
        // the question leaves the pad untouched.
        QCOMPARE(gezeigt > 0, !antworten.isEmpty());
        if (geoeffnet) {
            QCOMPARE(f.StationNach, station);
            QCOMPARE(f.windowTitle(), QStringLiteral("Umbuchen"));
            // Of the four lines on table 7, the N line is not offered, so three rows remain: 17,
            // 110 and +155.
            QCOMPARE(f.DataGrid1->zeilen(), 3); // sent lines only
            QCOMPARE(f.DataGrid1->Caption->text(), QStringLiteral("Gastraum   Tisch: 7"));
            QCOMPARE(f.DataGrid2->Caption->text(), station + QStringLiteral("   Tisch: ") + f.TischNach);
        }
    }

    // The keys: the dish with its extras in part, a drink whole, everything back.
    void tasten()
    {
        Zahlenblock::antworten({QStringLiteral("21")});
        frmTischUmbuchen f;
        QVERIFY(f.geoeffnet());

        f.DataGrid1->aktuelleZeile(1); // the dish, with extras
        QCOMPARE(f.DataGrid1->text(QStringLiteral("PLU")), QStringLiteral("110"));
        // The dish has quantity 3, so the pad asks how many to move. Answering 1 splits off one
        // dish together with one of its extras.
        Zahlenblock::antworten({QStringLiteral("1")});
        f.cmdNurMarkierungNachRechts->click();
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")), Zeilen::liste("110 1 15,90 E = 15,90;+155 1 ,80 = 0,80"));

        // An extra line alone does not move.
        f.DataGrid1->aktuelleZeile(2);
        QCOMPARE(f.DataGrid1->text(QStringLiteral("PLU")), QString());
        f.cmdNurMarkierungNachRechts->click();
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")).size(), 2);

        f.DataGrid1->aktuelleZeile(0);
        // The drink has quantity 2, and the answer 2 moves it whole.
        Zahlenblock::antworten({QStringLiteral("2")});
        f.cmdNurMarkierungNachRechts->click();
        QCOMPARE(f.DataGrid2->zeilen(), 3);
        QVERIFY(f.DataGrid2->text(QStringLiteral("Gericht")).startsWith(QStringLiteral("+ 1x"))); // the last line is current

        // Going back, the returning 110 group does not merge into the 110 group left on table 7.
        // The N line keeps its place.
        f.cmdAllesNachLinks->click();
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")), QStringList());
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")),
                 Zeilen::liste("110 2 15,90 E = 31,80;+155 2 ,80 = 1,60;30 1 2,40 N = 2,40;17 2 2,90 = 5,80;"
                               "110 1 15,90 E = 15,90;+155 1 ,80 = 0,80"));
        QCOMPARE(Meldung::texte(), QStringList());

        f.cmdAllesNachRechts->click();
        // ">>" takes every sent line and leaves only the N line on the source table.
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), QStringList{"30 1 2,40 N = 2,40"});
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")).size(), 5);

        // "<" on an empty right grid finds nothing.
        f.cmdAllesNachLinks->click();
        // After "<<" the right grid is empty, so "<" finds no line and the only message is "Tisch
        // ist Leer".
        f.cmdNurMarkierungNachLinks->click();
        QCOMPARE(Meldung::texte(), QStringList{"Tisch ist Leer"});
    }

    // Left and Right put the focus into the grids; Escape does not close the screen.
    void tastatur()
    {
        Zahlenblock::antworten({QStringLiteral("8")});
        frmTischUmbuchen f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The timer runs from show() on. The key presses below are only handled once a timer tick
        // collects them, hence QTRY_*.
        QVERIFY(f.TimerTischUmbuchen->isActive());
        QTest::keyClick(f.windowHandle(), Qt::Key_Right);
        QTRY_VERIFY(f.DataGrid2->tabelle->hasFocus());
        QTest::keyClick(f.windowHandle(), Qt::Key_Left);
        QTRY_VERIFY(f.DataGrid1->tabelle->hasFocus());
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(Tastatur::wartend(), 0); // a tick has taken it
        QVERIFY(f.isVisible());
        // Closing through the button hides the dialog and stops its timer, which Escape did not
        // do.
        f.cmdSchliessen->click();
        QVERIFY(!f.isVisible());
        QVERIFY(!f.TimerTischUmbuchen->isActive());
    }
};

QTEST_MAIN(TestTischUmbuchen)
#include "tst_tischumbuchen.moc"

/*
 * Tests the checkout that settles a station's "Zahlen" lines into a bill: a header row in
 * Rechnungsuebersicht, archived lines in RechnungDetails, and the settled lines removed from
 * OffeneTische. Each test starts from an installation at table 12 with the clock at 01:30 on the
 * 15th. It builds lines through Zeilen, then checks stored columns, the messages collected by
 * Meldung and which lines remain. Data-driven cases cover payment kinds, voucher amounts, refused
 * input and the next bill number, and a trigger forces a database failure part way through.
 */
#include "checkout/Abschluss.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "Listen.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zeilen.h"

#include <QtTest>

namespace {

const QString Gastraum = QStringLiteral("Gastraum");
const QString Zahlen = QStringLiteral("Zahlen");

QVariant wert(const QString &sql, const QVariantList &parameter = {})
{
    return Datenbank::instanz().wert(sql, parameter);
}

// The table name is joined into the SQL text rather than bound, so only plain table names can be
// passed.
int anzahl(const QString &tabelle)
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt();
}

} // namespace

class TestAbschluss : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

    // A bill of 35,50 on "Zahlen" of the Gastraum, for table 12: lines of two waiters, one booked
    // the day before (business date). Beside it lines that are no part of the bill.
    void rechnungAnlegen()
    {
        // Anna's 5 × 2,90 = 14,50 plus Chef's 21,00 make the bill's 35,50; both are dated the 14th
        // while the clock reads the 15th.
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 5 2,90"), QStringLiteral("Anna"), 0,
                        QStringLiteral("2026-12-14"));
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("114 1 21,00"), QStringLiteral("Chef"), 0,
                        QStringLiteral("2026-12-14"));
        // Excluded from the bill: the first by its station, the second because it lies on table 12
        // itself, not on "Zahlen".
        Zeilen::anlegen(QStringLiteral("Biergarten"), Zahlen, QStringLiteral("17 1 2,90"));
        Zeilen::anlegen(Gastraum, QStringLiteral("12"), QStringLiteral("30 1 2,40"));
    }

private Q_SLOTS:
    void init()
    {
        // The header's and lines' expected Tisch "12" comes from this installation.
        m_inst = Testdaten::installationAmTisch(QStringLiteral("12"));
        // Half past one at night: the calendar day is already the 15th.
        Testinstallation::uhr(QStringLiteral("2026-12-15 01:30:00"));
    }
    void cleanup() { m_inst.reset(); }

    void abrechnen_data()
    {
        QTest::addColumn<QString>("zahlungsart");
        QTest::addColumn<QString>("gutschein");
        QTest::addColumn<QString>("beleg");
        QTest::addColumn<QVariant>("bar");
        QTest::addColumn<QVariant>("karte");
        QTest::addColumn<QVariant>("gutscheinSpalte");

        // leer is an empty string and nichts a null value, so a column written as empty text is
        // told apart from one left unwritten.
        const QVariant leer = QString(""), nichts;
        QTest::newRow("bar") << "BAR" << "" << "Peldenbon" << QVariant("35,50") << leer << leer;
        // Paid by card the whole amount goes to KARTE, and the voucher amount given has no effect.
        QTest::newRow("Karte") << "KARTE" << "20" << "kein Bon" << leer << QVariant("35,50") << leer;
        // Bar is the rest after the voucher: 35,50 − 20,00 = 15,50.
        QTest::newRow("Gutschein mit Nummer") << "GUTSCHEIN  Nr 17" << "20" << "Rechnung" << QVariant("15,50") << leer
                                              << QVariant("20,00");
        // "20,5" reads as 20,50, leaving 35,50 − 20,50 = 15,00.
        QTest::newRow("Gutschein ohne Nummer") << "GUTSCHEIN" << "20,5" << "Peldenbon" << QVariant("15,00") << leer
                                               << QVariant("20,50");
        // A voucher above the bill makes BAR negative: 35,50 − 50,00 = −14,50.
        QTest::newRow("Gutschein größer als die Rechnung") << "GUTSCHEIN" << "50" << "Peldenbon" << QVariant("-14,50")
                                                           << leer << QVariant("50,00");
        // An unknown payment kind leaves BAR, KARTE and GUTSCHEIN all null.
        QTest::newRow("andere Zahlart") << "SCHECK" << "" << "Peldenbon" << nichts << nichts << nichts;
    }
    void abrechnen()
    {
        QFETCH(QString, zahlungsart);
        QFETCH(QString, gutschein);
        QFETCH(QString, beleg);
        QFETCH(QVariant, bar);
        QFETCH(QVariant, karte);
        QFETCH(QVariant, gutscheinSpalte);
        rechnungAnlegen();

        QVERIFY(Abschluss::RechnungDetails(Zahlen, zahlungsart, QStringLiteral("17"), gutschein, beleg));

        const Datensatz kopf = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Rechnungsuebersicht"));
        QCOMPARE(kopf.anzahl(), 1);
        // The first bill in an empty table gets number 1.
        QCOMPARE(kopf.zahl(QStringLiteral("RegNr")), qint64(1));
        // The header carries the checkout clock (15th, 01:30), while the lines keep the booking
        // date and time written by Zeilen::anlegen.
        QCOMPARE(kopf.text(QStringLiteral("Datum")), QStringLiteral("2026-12-15"));
        QCOMPARE(kopf.text(QStringLiteral("Zeit")), QStringLiteral("01:30:00"));
        QCOMPARE(kopf.text(QStringLiteral("Station")), Gastraum);
        // The settling waiter is Chef, although Anna booked one line.
        QCOMPARE(kopf.text(QStringLiteral("Mitarbeiter")), QStringLiteral("Chef"));
        QCOMPARE(kopf.text(QStringLiteral("Tisch")), QStringLiteral("12"));
        QCOMPARE(kopf.feld(QStringLiteral("BAR")), bar);
        QCOMPARE(kopf.feld(QStringLiteral("KARTE")), karte);
        QCOMPARE(kopf.feld(QStringLiteral("GUTSCHEIN")), gutscheinSpalte);
        QCOMPARE(kopf.text(QStringLiteral("Beleg")), beleg);
        QCOMPARE(kopf.text(QStringLiteral("Gesamt")), QStringLiteral("35,50"));

        // Every line of the bill, whoever booked it, under the settling waiter and the real table.
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT RegNr, Station, Tisch, Kellner, PLU, Menge, EPREIS, GPREIS, Datum, Zeit, IDWG "
                           "FROM RechnungDetails ORDER BY ID"));
        // Only the two Gastraum "Zahlen" lines are archived.
        QCOMPARE(zeilen.anzahl(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(zeilen.wert(i, QStringLiteral("RegNr")).toLongLong(), qint64(1));
            QCOMPARE(zeilen.wert(i, QStringLiteral("Station")).toString(), Gastraum);
            QCOMPARE(zeilen.wert(i, QStringLiteral("Tisch")).toString(), QStringLiteral("12"));
            QCOMPARE(zeilen.wert(i, QStringLiteral("Kellner")).toString(), QStringLiteral("Chef"));
            QCOMPARE(zeilen.wert(i, QStringLiteral("Datum")).toString(), QStringLiteral("2026-12-14"));
            QCOMPARE(zeilen.wert(i, QStringLiteral("Zeit")).toString(), QStringLiteral("11:00:00"));
            QCOMPARE(zeilen.wert(i, QStringLiteral("IDWG")).toString(), QStringLiteral("Getränke"));
        }
        QCOMPARE(zeilen.wert(0, QStringLiteral("PLU")).toString(), QStringLiteral("17"));
        QCOMPARE(zeilen.wert(0, QStringLiteral("Menge")).toInt(), 5);
        QCOMPARE(zeilen.wert(0, QStringLiteral("EPREIS")).toString(), QStringLiteral("2,90"));
        // 5 × 2,90 = 14,50.
        QCOMPARE(zeilen.wert(0, QStringLiteral("GPREIS")).toString(), QStringLiteral("14,50"));

        // The bill's lines are gone; the other station's "Zahlen" and the table's own lines stay.
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList());
        QCOMPARE(Zeilen::lesen(QStringLiteral("Biergarten"), Zahlen), QStringList{"17 1 2,90 = 2,90"});
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("12")), QStringList{"30 1 2,40 = 2,40"});
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // The next number is the largest plus one, counted as a number.
    // Lines that another table left on "Zahlen" are neither billed nor deleted by this checkout.
    void nurDieEigenenZeilen()
    {
        // On "Zahlen" Zeilen::anlegen stamps VonTisch with the current table, so this line belongs
        // to table 3.
        Programmzustand::AktuellerTisch = QStringLiteral("3");
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("30 1 2,40"));
        Programmzustand::AktuellerTisch = QStringLiteral("12");
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 2 2,90"));
        QVERIFY(Abschluss::RechnungDetails(Zahlen, QStringLiteral("BAR"), QString(), QString(), QStringLiteral("kein Bon")));
        // Only table 12's 2 × 2,90 = 5,80 is billed.
        QCOMPARE(wert(QStringLiteral("SELECT Gesamt FROM Rechnungsuebersicht")).toString(), QStringLiteral("5,80"));
        QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT Tisch, PLU FROM RechnungDetails")), QStringList{"12|17"});
        QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT Tisch, VonTisch, PLU FROM OffeneTische")),
                 QStringList{"Zahlen|3|30"});
    }

    void naechsteNummer()
    {
        // Inserted out of order, so the last row written (3) is not the largest (9); the next
        // number must be 9 + 1 = 10.
        for (int nr : {2, 9, 3})
            Datenbank::instanz().ausfuehren(
                QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Beleg, Gesamt) VALUES (?, 'Peldenbon', '1,00')"), {nr});
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 1 2,90"));
        QVERIFY(Abschluss::RechnungDetails(Zahlen, QStringLiteral("BAR"), QString(), QString(), QStringLiteral("kein Bon")));
        QCOMPARE(wert(QStringLiteral("SELECT MAX(RegNr) FROM Rechnungsuebersicht")).toInt(), 10);
        // The archived line carries the same new number as its header.
        QCOMPARE(wert(QStringLiteral("SELECT RegNr FROM RechnungDetails")).toInt(), 10);
    }

    // What cannot be settled is refused before anything is written: nothing archived, nothing deleted.
    void abgelehnt_data()
    {
        QTest::addColumn<QString>("zahlungsart");
        QTest::addColumn<QString>("gutschein");
        QTest::addColumn<QString>("kaputterPreis");
        QTest::addColumn<QString>("meldungEnthaelt");

        // Refused amounts: empty, words, a point as decimal sign, three decimals, negative, no
        // whole part, and one cent above the largest.
        for (const char *betrag : {"", "zehn", "10.50", "10,505", "-5", ",50", "100000"})
            QTest::addRow("Gutschein '%s'", betrag) << "GUTSCHEIN  Nr 4" << QString::fromLatin1(betrag) << ""
                                                     << "Gutscheinbetrag";
        QTest::newRow("Zeile ohne Betrag") << "BAR" << "" << "zwei Euro" << "zwei Euro";
        // A line price this large pushes the sum over the largest amount, which must give an
        // overflow message with its error number.
        QTest::newRow("Rechnung über dem größten Betrag")
            << "BAR" << "" << "999999999,99" << "Fehlernummer 6\nÜberlauf: Die Rechnung beträgt 1.000.000.";
    }
    void abgelehnt()
    {
        QFETCH(QString, zahlungsart);
        QFETCH(QString, gutschein);
        QFETCH(QString, kaputterPreis);
        QFETCH(QString, meldungEnthaelt);
        rechnungAnlegen();
        // Only Chef's 21,00 line gets the broken price.
        if (!kaputterPreis.isEmpty())
            Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET GPREIS = ? WHERE PLU = '114'"),
                                            {kaputterPreis});
        const QStringList vorher = Zeilen::lesen(Gastraum, Zahlen);

        // The check alone refuses, and the checkout refuses the same input again.
        QVERIFY(!Abschluss::Pruefen(Zahlen, zahlungsart, gutschein));
        QVERIFY(!Abschluss::RechnungDetails(Zahlen, zahlungsart, QStringLiteral("4"), gutschein, QStringLiteral("Peldenbon")));

        // Two messages are expected after the two refused calls; the first must name the cause.
        QCOMPARE(Meldung::texte().size(), 2);
        QVERIFY2(erstes(Meldung::texte()).contains(meldungEnthaelt), qPrintable(erstes(Meldung::texte())));
        // The limit the message names can be typed as it stands.
        if (meldungEnthaelt == QStringLiteral("Gutscheinbetrag")) {
            // The limit is cut out between "höchstens " and ")" and fed back to the parser, which
            // must read exactly the largest price.
            const QRegularExpressionMatch grenze =
                QRegularExpression(QStringLiteral("höchstens ([^()]+)\\)")).match(erstes(Meldung::texte()));
            QVERIFY2(grenze.hasMatch(), qPrintable(erstes(Meldung::texte())));
            QCOMPARE(Abschluss::Gutscheinbetrag(grenze.captured(1)), std::optional(Betrag::PreisHoechstens));
        }
        // Nothing was archived and the open lines are exactly as before.
        QCOMPARE(anzahl(QStringLiteral("Rechnungsuebersicht")), 0);
        QCOMPARE(anzahl(QStringLiteral("RechnungDetails")), 0);
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), vorher);
    }

    // A database failure half-way leaves no half-settled bill behind.
    void fehlerMittendrin()
    {
        rechnungAnlegen();
        // The trigger aborts every insert into the header table, standing for a disk error.
        Datenbank::instanz().ausfuehren(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Rechnungsuebersicht "
                                                       "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
        QVERIFY(!Abschluss::RechnungDetails(Zahlen, QStringLiteral("BAR"), QString(), QString(), QStringLiteral("Peldenbon")));
        QCOMPARE(Meldung::texte().size(), 1);
        QVERIFY(erstes(Meldung::texte()).startsWith(QStringLiteral("Fehlernummer ")));
        // No archived lines remain and both bill lines stay open, so whatever was written has been
        // undone.
        QCOMPARE(anzahl(QStringLiteral("RechnungDetails")), 0);
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen).size(), 2);
    }

    void gutscheinbetrag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cent"); // -1: refused
        QTest::newRow("ganz") << "10" << 1000;
        // One decimal counts as tenths: "10,5" is 1050 cents.
        QTest::newRow("eine Stelle") << "10,5" << 1050;
        QTest::newRow("zwei Stellen") << "10,50" << 1050;
        // A comma without digits and a thousands point are both refused.
        QTest::newRow("Komma ohne Stellen") << "10," << -1;
        QTest::newRow("Tausenderpunkt") << "1.000" << -1;
        // 99999,99 is the largest accepted amount (9999999 cents); one cent more is refused.
        QTest::newRow("größter") << "99999,99" << 9999999;
        QTest::newRow("ein Cent mehr") << "100000" << -1;
    }
    void gutscheinbetrag()
    {
        QFETCH(QString, text);
        QFETCH(int, cent);
        const std::optional<Betrag> b = Abschluss::Gutscheinbetrag(text);
        // A refused text compares as −1.
        QCOMPARE(b ? int(b->cent()) : -1, cent);
    }
};

QTEST_MAIN(TestAbschluss)
#include "tst_abschluss.moc"

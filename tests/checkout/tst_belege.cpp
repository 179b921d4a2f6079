/*
 * Qt Test cases that print the settlement receipt, the invoice and the interim bill through the
 * checkout report singletons, then read each resulting PDF back as text with its blanks folded.
 * Each test function starts from a fresh installation at table 12, made by init and dropped in
 * cleanup. It books lines with Zeilen::anlegen, calls a report and checks the newest document's
 * text, how many documents were printed and that Meldung collected no message. Some cases also
 * check the database: the voucher and cash parts the bill overview stores, or that an interim bill
 * leaves the open lines as they were. initTestCase sets up the report fonts once, before any
 * document is printed.
 */
#include "checkout/Abschluss.h"
#include "checkout/ReportAbrechnung.h"
#include "checkout/ReportRechnung.h"
#include "checkout/ReportZwischensumme.h"
#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "Listen.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zeilen.h"

#include <QtTest>

namespace {

// Station the lines are booked at; a line of the same table at any other station must stay off the
// documents.
const QString Gastraum = QStringLiteral("Gastraum");
// Table key the lines are booked under; the printed header still has to name table 12, the table
// init sets up.
const QString Zahlen = QStringLiteral("Zahlen");

// The printed text with its blanks folded, so layout columns do not matter.
QString gefaltet(const QString &text)
{
    // simplified() trims both ends and turns every run of whitespace, line breaks included, into
    // one blank, so "KARTE 30,40 €" matches however far apart the columns print.
    return text.simplified();
}

} // namespace

// Each test function gets its own installation from init, so bookings and printed documents do not
// carry over from one function to the next.
class TestBelege : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

    QStringList dokumente() const { return m_inst->dokumente(); }
    // Text of the newest document; the tests call it only once a print is expected to have
    // produced one.
    QString letzterText() const { return gefaltet(Testinstallation::pdfText(letztes(dokumente()))); }

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }
    void init()
    {
        // A fresh installation placed at table 12; the headers checked below expect that table.
        m_inst = Testdaten::installationAmTisch(QStringLiteral("12"));
    }
    void cleanup() { m_inst.reset(); }

    // The receipt of the bill: header with the real table, lines (drinks first), VAT, total.
    void peldenbon()
    {
        // Lines are given as article, quantity and unit price: one of article 110 at 15,90.
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("110 1 15,90"));
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 5 2,90"));
        // Makes article 110 a named dish, so it must print after the drink 17 although it was
        // booked first.
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET IDWG = 'Speisen', "
                                                       "Gericht = 'Wiener Schnitzel' WHERE PLU = '110'"));
        // Same table key at another station: its 2,40 must not reach the receipt.
        Zeilen::anlegen(QStringLiteral("Biergarten"), Zahlen, QStringLiteral("30 1 2,40"));

        // Total 15,90 + 5 × 2,90 = 30,40; net 30,40 / 1,19 = 25,546, rounded to 25,55; VAT 30,40 −
        // 25,55 = 4,85.
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(Zahlen, QStringLiteral("Peldenbon"), QStringLiteral("KARTE")));

        QCOMPARE(dokumente().size(), 1);
        const QString text = letzterText();
        // Each piece must occur in the folded text; on failure the whole text is shown for
        // comparison.
        for (const QString &teil : {QStringLiteral("Abrechnung"), QStringLiteral("14.12.2026 12:00:00"),
                                    QStringLiteral("Gastraum - Tisch: 12"), QStringLiteral("Es bediente Sie Chef"),
                                    QStringLiteral("Hauptstraße 1, 12345 Musterstadt"), QStringLiteral("Artikel 17"),
                                    QStringLiteral("5x 2,90 € 14,50"), QStringLiteral("Wiener Schnitzel"),
                                    QStringLiteral("1x 15,90 € 15,90"), QStringLiteral("Netto 25,55"),
                                    QStringLiteral("Enthaltene MwSt. 19% 4,85"), QStringLiteral("KARTE 30,40 €"),
                                    QStringLiteral("Vielen Dank für Ihren Besuch.")})
            QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral(" fehlt in: ") + text));
        // Drinks come before dishes on the receipt.
        QVERIFY(text.indexOf(QStringLiteral("Artikel 17")) < text.indexOf(QStringLiteral("Wiener Schnitzel")));
        QVERIFY(!text.contains(QStringLiteral("2,40")));
        // No message was raised for the user while printing.
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // Net and VAT are reckoned on the whole bill in whole cents: they add up to the total on the
    // receipt and on the invoice, also for the largest bill.
    void mwst_data()
    {
        // The lines of one row, in the "article quantity price" form.
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("summen");
        // 5 × 2,90 + 21,00 = 35,50; net 35,50 / 1,19 = 29,83, VAT 5,67.
        QTest::newRow("35,50") << QStringList{"17 5 2,90", "114 1 21,00"}
                               << "Netto 29,83 Enthaltene MwSt. 19% 5,67 BAR 35,50 €";
        // The whole 0,30 gives a net of 0,252, rounded to 0,25, and VAT 0,05; line by line, each
        // 0,084 would round to 0,08 and the nets would add up to 0,24.
        QTest::newRow("drei kleine Zeilen") << QStringList{"1 1 0,10", "2 1 0,10", "3 1 0,10"}
                                            << "Netto 0,25 Enthaltene MwSt. 19% 0,05 BAR 0,30 €";
        // 50 × 21,00 = 1.050,00, with a thousands point in the total only.
        QTest::newRow("Tausender") << QStringList{"114 50 21,00"} << "Netto 882,35 Enthaltene MwSt. 19% 167,65 BAR 1.050,00 €";
        // The exact net, 83.949.576,39496, lies just under the half cent and must round down.
        QTest::newRow("99.899.995,91") << QStringList{"114 1 99899995,91"}
                                       << "Netto 83949576,39 Enthaltene MwSt. 19% 15950419,52 BAR 99.899.995,91 €";
        // 10000 × 99.999,99 + 99,99 = 999.999.999,99; the net 840.336.134,4453 rounds to ,45, and
        // the VAT is the total less that net, ,54, where 19% of the net would give ,55.
        QTest::newRow("größte Rechnung") << QStringList{"17 10000 99999,99", "114 1 99,99"}
                                         << "Netto 840336134,45 Enthaltene MwSt. 19% 159663865,54 BAR 999.999.999,99 €";
    }
    void mwst()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, summen);
        for (const QString &z : zeilen)
            Zeilen::anlegen(Gastraum, Zahlen, z);
        // Compared without blanks: where a long figure stands on the roll is the layout's business.
        const QString ohneBlanks = QString(summen).remove(QLatin1Char(' '));
        // The invoice below prints from the same open lines, so the receipt must leave them in
        // place.
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(Zahlen, QStringLiteral("Peldenbon"), QStringLiteral("BAR")));
        // Blanks are removed on both sides, so a figure moved to a line of its own still matches.
        QVERIFY2(letzterText().remove(QLatin1Char(' ')).contains(ohneBlanks), qPrintable(letzterText()));
        QVERIFY(ReportRechnung::instanz().Rechnung(Zahlen, QStringLiteral("BAR")));
        QVERIFY2(letzterText().remove(QLatin1Char(' ')).contains(ohneBlanks), qPrintable(letzterText()));
    }

    // Only "Peldenbon" prints; a table without lines at this station answers false and says nothing.
    void nurPeldenbonDruckt()
    {
        // Table 12 has a line at this station, so the calls below have a bill to settle.
        Zeilen::anlegen(Gastraum, QStringLiteral("12"), QStringLiteral("17 1 2,90 N"));
        // Table 5 has lines only at another station, so here it counts as empty.
        Zeilen::anlegen(QStringLiteral("Biergarten"), QStringLiteral("5"), QStringLiteral("17 1 2,90"));
        // Receipt kinds other than "Peldenbon" still return true but print nothing.
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(QStringLiteral("12"), QStringLiteral("0")));
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(QStringLiteral("12"), QStringLiteral("kein Bon")));
        QVERIFY(!ReportAbrechnung::instanz().Abrechnung(QStringLiteral("5"), QStringLiteral("Peldenbon")));
        QVERIFY(!ReportRechnung::instanz().Rechnung(QStringLiteral("5")));
        // None of the four calls left a document, and the false answers raised no message.
        QCOMPARE(dokumente().size(), 0);
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // Without the logo: nothing printed, and the failure goes to the caller.
    void ohneLogo()
    {
        // The logo is removed in both formats, so none can be found.
        QFile::remove(Einstellungen::pfad(QStringLiteral("\\Logos\\Logo_Lokal.svg")));
        QFile::remove(Einstellungen::pfad(QStringLiteral("\\Logos\\Logo_Lokal.emf")));
        // One line, so the bill is not empty and printing is really attempted.
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 1 2,90"));
        // The failure goes to the settlement, which tells it with the bill it concerns.
        QVERIFY_THROWS_EXCEPTION(DruckFehler, ReportAbrechnung::instanz().Abrechnung(Zahlen, QStringLiteral("Peldenbon")));
        // The invoice must throw as well; QFAIL is reached only if it returns instead.
        try {
            ReportRechnung::instanz().Rechnung(Zahlen);
            QFAIL("kein Druckfehler");
        } catch (const DruckFehler &f) {
            // The error carries its kind: a file that was not found.
            QCOMPARE(f.nummer(), DruckFehler::DateiNichtGefunden);
        }
        QCOMPARE(dokumente().size(), 0);
        // The report shows no message itself; telling the user is up to whoever catches the error.
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // The invoice: firm, tax number, statutory sentence and the hospitality block, laid out the
    // same at every print.
    void rechnung()
    {
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 5 2,90"));
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("114 1 21,00"));
        ReportRechnung &r = ReportRechnung::instanz();
        QVERIFY(r.Rechnung(Zahlen, QStringLiteral("BAR")));
        // The rectangles below are read after this second print, so a layout that drifted between
        // prints fails.
        QVERIFY(r.Rechnung(Zahlen, QStringLiteral("BAR")));
        // Both prints produced a document; printing the invoice does not use up the lines.
        QCOMPARE(dokumente().size(), 2);
        const QString text = letzterText();
        for (const QString &teil :
             {QStringLiteral("Rechnung"), QStringLiteral("Gastraum - Tisch: 12"), QStringLiteral("Es bediente Sie Chef"),
              QStringLiteral("Enthaltene MwSt. 19% 5,67"), QStringLiteral("BAR 35,50 €"),
              QStringLiteral("Angaben zum Nachweis der Höhe und der betrieblichen Veranlassung von Bewirtungs"),
              QStringLiteral("StIDNr. 123/456/78901"), QStringLiteral("Tag der"), QStringLiteral("bewirtung 14.12.2026"),
              QStringLiteral("Ort der Bewirtung"), QStringLiteral("Gasthaus Zur Linde"),
              QStringLiteral("Bewirtete Person(en)"), QStringLiteral("Anlaß der Bewirtung"), QStringLiteral("Ort, Datum"),
              QStringLiteral("Unterschrift")})
            QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral(" fehlt in: ") + text));
        // Expected rectangles of the hospitality block's frames and labels, in the units bericht()
        // holds them in after printing.
        const QList<QPair<const char *, QRect>> block = {
            {"Symbol2", {0, 3390, 1020, 900}},     {"Symbol3", {1020, 3390, 2400, 900}},
            {"Symbol4", {0, 4290, 3420, 2700}},    {"Symbol5", {0, 6990, 3420, 900}},
            {"Symbol6", {0, 7890, 3420, 900}},     {"Bezeichnung2", {45, 3840, 1155, 255}},
            {"Bezeichnung3", {1065, 3390, 2400, 300}}, {"Bezeichnung4", {1065, 3840, 1950, 330}},
            {"Bezeichnung5", {45, 4290, 2025, 330}},   {"Bezeichnung6", {45, 6990, 1995, 330}},
            {"Bezeichnung7", {45, 7890, 1635, 345}},   {"Bezeichnung8", {1650, 7890, 1545, 315}}};
        for (const auto &[name, rechteck] : block)
            QCOMPARE(r.bericht().element(QLatin1String(name)).rechteck(), rechteck);
        // The whole block is on the page.
        QVERIFY(r.bericht().seitengroesse().height() > 3195 + 2 * 600 + 8790);
    }

    // The payment kind stands beside the total on the receipt and the invoice, at the settlement
    // and at a reprint: the kind the bill was settled with, or the one the overview changed it to.
    // A voucher with a cash rest, or worth more than the bill, names each part with its amount
    // below the total, as the bill stores them: the change is the negative cash part. Net and VAT
    // are those of the bill, whatever the voucher was worth.
    void zahlungsart_data()
    {
        // Payment kind given at settlement; a voucher number may follow after two blanks.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("gutschein");
        QTest::addColumn<QString>("geaendert"); // the overview's change, "" for none
        QTest::addColumn<QString>("beschriftung");
        // Kind expected beside the total on the reprints from the overview.
        QTest::addColumn<QString>("nachdruck");
        QTest::addColumn<QString>("teile"); // the parts below the total, at settlement and reprint
        QTest::newRow("bar") << "BAR" << "" << "" << "BAR" << "BAR" << "";
        QTest::newRow("Karte") << "KARTE" << "" << "" << "KARTE" << "KARTE" << "";
        // A voucher of exactly 14,50 covers the bill: plain GUTSCHEIN, no parts.
        QTest::newRow("Gutschein") << "GUTSCHEIN" << "14,50" << "" << "GUTSCHEIN" << "GUTSCHEIN" << "";
        // 20,00 on 14,50: the label becomes GUTSCHEIN/BAR and the cash part is 14,50 − 20,00 =
        // −5,50, named RÜCKGELD.
        QTest::newRow("Gutschein über dem Betrag") << "GUTSCHEIN" << "20" << "" << "GUTSCHEIN/BAR" << "GUTSCHEIN/BAR"
                                                   << "GUTSCHEIN 20,00 € RÜCKGELD -5,50 €";
        QTest::newRow("Gutschein mit Nummer über dem Betrag, in der Übersicht benannt")
            << "GUTSCHEIN  Nr 4" << "25" << "GUTSCHEIN/BAR  Nr 4" << "GUTSCHEIN/BAR" << "GUTSCHEIN/BAR"
            << "GUTSCHEIN 25,00 € RÜCKGELD -10,50 €";
        // A 10,00 voucher leaves 4,50 paid in cash, named BAR.
        QTest::newRow("Gutschein mit Nummer, Rest bar")
            << "GUTSCHEIN  Nr 17" << "10,00" << "" << "GUTSCHEIN/BAR" << "GUTSCHEIN/BAR" << "GUTSCHEIN 10,00 € BAR 4,50 €";
        QTest::newRow("Gutschein, Rest bar, in der Übersicht benannt")
            << "GUTSCHEIN" << "0,50" << "GUTSCHEIN/BAR  Nr 9" << "GUTSCHEIN/BAR" << "GUTSCHEIN/BAR"
            << "GUTSCHEIN 0,50 € BAR 14,00 €";
        // A change to KARTE alters only the reprints: their label and, below, their parts.
        QTest::newRow("Gutschein, Rest bar, geändert auf Karte")
            << "GUTSCHEIN" << "10" << "KARTE" << "GUTSCHEIN/BAR" << "KARTE" << "GUTSCHEIN 10,00 € BAR 4,50 €";
        QTest::newRow("bar, geändert auf Karte") << "BAR" << "" << "KARTE" << "BAR" << "KARTE" << "";
        // A card bill renamed to a voucher kind reprints as plain GUTSCHEIN, with no parts, since
        // the bill stored none.
        QTest::newRow("Karte, geändert auf Gutschein") << "KARTE" << "" << "GUTSCHEIN/BAR  Nr 3" << "KARTE"
                                                       << "GUTSCHEIN" << "";
    }
    void zahlungsart()
    {
        QFETCH(QString, art);
        QFETCH(QString, gutschein);
        QFETCH(QString, geaendert);
        QFETCH(QString, beschriftung);
        QFETCH(QString, nachdruck);
        QFETCH(QString, teile);
        // Every label that may stand beside the total; each is checked for presence or absence.
        const QStringList arten{QStringLiteral("BAR"), QStringLiteral("KARTE"), QStringLiteral("GUTSCHEIN"),
                                QStringLiteral("GUTSCHEIN/BAR")};
        const auto pruefen = [&](const QString &soll, const QString &sollTeile) {
            const QString text = letzterText();
            for (const QString &a : arten) {
                // Anchored at the start or after a blank, so BAR does not match inside
                // "GUTSCHEIN/BAR 14,50 €".
                const QRegularExpression summe(QStringLiteral("(^|\\s)") + QRegularExpression::escape(a)
                                               + QStringLiteral(" 14,50 €"));
                QVERIFY2(text.contains(summe) == (a == soll), qPrintable(soll + ": " + text));
            }
            // The parts stand below the total, before the thanks.
            const qsizetype dank = text.indexOf(QStringLiteral("Vielen Dank"));
            // Skips "14,50 €" (7 characters) and the blank after it; this relies on the first
            // "14,50 €" of the text being the total.
            const qsizetype nachSumme = text.indexOf(QStringLiteral("14,50 €")) + 8;
            // The text between total and thanks, trimmed: "" when the bill has no parts.
            QCOMPARE(text.mid(nachSumme, dank - nachSumme).trimmed(), sollTeile);
            // Net 14,50 / 1,19 = 12,18 and VAT 2,32, whatever the voucher was worth.
            QVERIFY2(text.contains(QStringLiteral("Netto 12,18 Enthaltene MwSt. 19% 2,32")), qPrintable(text));
        };
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 5 2,90"));
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(Zahlen, QStringLiteral("Peldenbon"), art, gutschein));
        pruefen(beschriftung, teile);
        QVERIFY(ReportRechnung::instanz().Rechnung(Zahlen, art, gutschein));
        pruefen(beschriftung, teile);

        // Settles the bill into the overview as bill 1 without printing, with the same kind and
        // voucher.
        QVERIFY(Abschluss::RechnungDetails(Zahlen, art, {}, gutschein, QStringLiteral("kein Bon")));
        // The parts are the amounts the bill stores, which the invoice overview lists.
        if (!teile.isEmpty()) {
            const Datensatz r = Datenbank::instanz().abfrage(QStringLiteral("SELECT GUTSCHEIN, BAR FROM Rechnungsuebersicht"));
            // The voucher amount is the last word before the first " € ": "GUTSCHEIN 20,00 €
            // RÜCKGELD -5,50 €" gives "20,00".
            QCOMPARE(teile.section(QStringLiteral(" € "), 0, 0).section(QLatin1Char(' '), -1), r.text(QStringLiteral("GUTSCHEIN")));
            // The cash amount is the second word from the end, "-5,50" in that example: the change
            // stored as a negative cash part.
            QCOMPARE(teile.section(QLatin1Char(' '), -2, -2), r.text(QStringLiteral("BAR")));
        }
        if (!geaendert.isEmpty())
            Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Rechnungsuebersicht SET Zahlungsart = ?"), {geaendert});
        // After a change to KARTE the reprints show no parts; otherwise they match the settlement.
        const QString nachdruckTeile = geaendert == QLatin1String("KARTE") ? QString() : teile;
        // The receipt takes the bill number as text, the invoice below as an integer.
        ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(QStringLiteral("1"));
        pruefen(nachdruck, nachdruckTeile);
        ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(1);
        pruefen(nachdruck, nachdruckTeile);
    }

    // Reprints by bill number: the archived lines, station, table and settling waiter; the
    // invoice keeps the day of the bill. A number without lines prints nothing.
    void nachdruck()
    {
        // The line is booked by another waiter; the receipt must still name the waiter logged in
        // at settlement.
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 5 2,90"), QStringLiteral("Anna"));
        QVERIFY(Abschluss::RechnungDetails(Zahlen, QStringLiteral("KARTE"), {}, {}, QStringLiteral("kein Bon")));
        // Clock, login and station change after settlement: the reprints take station, table and
        // waiter from the bill, but the time from the clock.
        Testinstallation::uhr(QStringLiteral("2026-12-20 18:30:00"));
        Testdaten::anmelden(QStringLiteral("Bernd"));
        Programmzustand::AktuelleStation = QStringLiteral("Biergarten");

        ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(QStringLiteral("1"));
        QCOMPARE(dokumente().size(), 1);
        QString text = letzterText();
        for (const QString &teil : {QStringLiteral("Abrechnung"), QStringLiteral("20.12.2026 18:30:00"),
                                    QStringLiteral("Gastraum - Tisch: 12"), QStringLiteral("Es bediente Sie Chef"),
                                    QStringLiteral("5x 2,90 € 14,50"), QStringLiteral("KARTE 14,50 €")})
            QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral(" fehlt in: ") + text));

        ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(1);
        QCOMPARE(dokumente().size(), 2);
        text = letzterText();
        QVERIFY2(text.contains(QStringLiteral("20.12.2026 18:30:00")), qPrintable(text));
        // The invoice keeps the day of the hospitality from the bill, not the reprint's day.
        QVERIFY2(text.contains(QStringLiteral("bewirtung 14.12.2026")),
                 qPrintable(text));
        // The label holding that day is checked directly, apart from how the text was extracted.
        QCOMPARE(ReportRechnung::instanz().bericht().element(QStringLiteral("Bezeichnung2")).text,
                 QStringLiteral("14.12.2026"));

        // There is no bill 2, and an empty number names none: nothing is printed and no message is
        // raised.
        ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(QStringLiteral("2"));
        ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(QString());
        QCOMPARE(dokumente().size(), 2);
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // The interim bill: new and sent lines, article numbers, "TOTAL"; the database stays as it was.
    void zwischensumme()
    {
        // The interim bill prints for the current table set here.
        Programmzustand::AktuellerTisch = QStringLiteral("7");
        // A dish, an extra led by '+' that prints as "+ 1x Extra 155", and a drink: 15,90 + 0,80 +
        // 5,80 = 22,50.
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), Zeilen::liste("110 1 15,90 E;+155 1 ,80;17 2 2,90 N"));
        Zeilen::anlegen(QStringLiteral("Biergarten"), QStringLiteral("7"), QStringLiteral("30 1 2,40"));
        // Snapshot of the open lines, compared after printing.
        const QStringList vorher = Zeilen::lesen(Gastraum, QStringLiteral("7"));
        ReportZwischensumme::instanz().Zwischensumme();
        // Printed twice; the two documents must read the same.
        ReportZwischensumme::instanz().Zwischensumme();
        QCOMPARE(dokumente().size(), 2);
        const QString text = letzterText();
        QCOMPARE(text, gefaltet(Testinstallation::pdfText(erstes(dokumente()))));
        for (const QString &teil : {QStringLiteral("Zwischensumme"), QStringLiteral("Kellner: Chef"),
                                    QStringLiteral("Gastraum - Tisch: 7"), QStringLiteral("110 Artikel 110"),
                                    QStringLiteral("+ 1x Extra 155"), QStringLiteral("17 Artikel 17"),
                                    QStringLiteral("TOTAL 22,50 €")})
            QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral(" fehlt in: ") + text));
        // No thanks line on an interim bill.
        QVERIFY(!text.contains(QStringLiteral("Vielen Dank")));
        // The open lines are exactly as before: the interim bill writes nothing back.
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), vorher);

        // Table 8 has no lines: nothing is printed and no message is raised.
        Programmzustand::AktuellerTisch = QStringLiteral("8");
        ReportZwischensumme::instanz().Zwischensumme();
        QCOMPARE(dokumente().size(), 2);
        QCOMPARE(Meldung::texte(), QStringList());
    }
};

// Generates main(), which creates the application object and runs each private slot as a test.
QTEST_MAIN(TestBelege)
#include "tst_belege.moc"

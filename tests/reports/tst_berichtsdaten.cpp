#include "Archiv.h"
#include "common/Bericht.h"
#include "common/Betrag.h"
#include "common/Bilder.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "Listen.h"
#include "reports/ReportKellnerBericht.h"
#include "reports/ReportUmsatzbericht.h"
#include "reports/ReportUmsatzberichtDetails.h"
#include "Testinstallation.h"

#include <QDir>
#include <QtTest>

// The waiter, turnover and daily-turnover reports without a main window: each prints, and the
// waiter reports for all staff are caught as previews.
class TestBerichtsdaten : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;
    QStringList m_vorschau; // text of the last caught preview

    QString gedruckt() const
    {
        const QStringList d = m_inst->dokumente();
        return d.isEmpty() ? QString() : Testinstallation::pdfText(letztes(d)).simplified();
    }
    static QStringList scratch()
    {
        const Datensatz s = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Kellner, Offen, Kassiert, Stornos FROM AktuellesBericht ORDER BY rowid"));
        QStringList l;
        for (int i = 0; i < s.anzahl(); ++i) {
            QStringList felder;
            for (int c = 0; c < 4; ++c)
                felder << (s.wert(i, c).isNull() ? QStringLiteral("-") : s.wert(i, c).toString());
            l << felder.join(QLatin1Char('|'));
        }
        return l;
    }
    static QString auszug(const Bericht &b)
    {
        QStringList woerter;
        for (const QString &zeile : b.textAuszug())
            woerter << zeile.section(QLatin1Char(' '), 2);
        return woerter.join(QLatin1Char(' ')).simplified();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bericht::schriftenEinrichten();
        Bericht::vorschauAbfangen([this](const Bericht &b) { m_vorschau << auszug(b); });
    }
    void init()
    {
        m_inst = std::make_unique<Testinstallation>();
        m_vorschau.clear();
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES ('aktiviert', 'Anna')"));
    }
    void cleanup() { m_inst.reset(); }

    // One waiter: open lines by booker, settled lines by settler, cancellations negative; the
    // range holds both end days; amounts are summed as amounts (",50" and "12,90").
    void einKellner()
    {
        Archiv::zeile("OffeneTische", "Chef", "9,50", "2026-12-13");
        Archiv::zeile("OffeneTische", "Chef", ",50", "2026-12-14");
        Archiv::zeile("OffeneTische", "Chef", "100,00", "2026-12-12"); // before the range
        Archiv::zeile("OffeneTische", "Anna", "7,00", "2026-12-14");   // another waiter
        Archiv::zeile("RechnungDetails", "Chef", "12,90", "2026-12-14", "Speisen", 1);
        Archiv::zeile("RechnungDetails", "Chef", "7,10", "2026-12-13", "Getränke", 1);
        Archiv::zeile("Stornos", "Chef", "5,00", "2026-12-14");
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO AktuellesBericht (Kellner) VALUES ('alt')"));

        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Chef"), QStringLiteral("13.12.2026"),
                                                          QDate(2026, 12, 14));

        QCOMPARE(Meldung::texte().join(QLatin1Char('|')), QString());
        QCOMPARE(scratch(), QStringList{"Chef|10,00|20,00|-5,00"});
        QCOMPARE(m_inst->dokumente().size(), 1); // printed: the reports page is not showing
        const QString text = gedruckt();
        for (const char *teil : {"Kellnerbericht", "von 13.12.2026 bis 14.12.2026", "Kellner: Chef",
                                 "Offene Rechnungen 10,00", "Kassiert 20,00", "Stornos -5,00", "TOTAL 30,00 €"})
            QVERIFY2(text.contains(QString::fromUtf8(teil)), qPrintable(text));
    }

    // All staff: one row per staff row in staff order, also without lines; a name without a
    // staff row is in no row and no total; the second run replaces the first.
    void alleKellner()
    {
        Archiv::zeile("OffeneTische", "Chef", "10,00", "2026-12-14");
        Archiv::zeile("RechnungDetails", "Geloescht", "50,00", "2026-12-14", "Getränke", 1);
        ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 14), QDate(2026, 12, 14));
        ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 14), QDate(2026, 12, 14));

        QCOMPARE(scratch(), (QStringList{"Chef|10,00|-|-", "Anna|-|-|-"}));
        QCOMPARE(m_inst->dokumente().size(), 0);
        QCOMPARE(m_vorschau.size(), 2);
        QVERIFY2(letztes(m_vorschau).contains(QStringLiteral("TOTAL 10,00 €")), qPrintable(letztes(m_vorschau)));
        QVERIFY(letztes(m_vorschau).contains(QStringLiteral("Kellnerbericht 14.12.2026")));
        QVERIFY(!letztes(m_vorschau).contains(QStringLiteral("von ")));
    }

    // People whose names of older data only look or fold alike are people apart: each one's
    // row and own report hold only the lines under that very name, over several days, also once
    // the day sums exist and a day is added.
    void doppelgaenger()
    {
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES "
                                                       "('aktiviert', 'Weißwein'), ('aktiviert', 'WEISSWEIN'), "
                                                       "('aktiviert', 'Anna '), ('aktiviert', 'ANNA'), "
                                                       "('aktiviert', 'An\u200Bna')"));
        Archiv::zeile("OffeneTische", "Weißwein", "1,00", "2026-12-14");
        Archiv::zeile("OffeneTische", "WEISSWEIN", "2,00", "2026-12-14");
        Archiv::zeile("RechnungDetails", "Weißwein", "22,22", "2026-12-13", "Speisen", 1);
        Archiv::zeile("RechnungDetails", "WEISSWEIN", "44,44", "2026-12-14", "Speisen", 2);
        Archiv::zeile("RechnungDetails", "Anna", "10,00", "2026-12-14", "Speisen", 3);
        Archiv::zeile("RechnungDetails", "Anna ", "20,00", "2026-12-14", "Speisen", 3);
        Archiv::zeile("RechnungDetails", "ANNA", "40,00", "2026-12-14", "Speisen", 4);
        Archiv::zeile("RechnungDetails", "An\u200Bna", "80,00", "2026-12-14", "Speisen", 5);
        Archiv::zeile("Stornos", "WEISSWEIN", "3,00", "2026-12-14");
        Archiv::zeile("Stornos", "Anna", "4,00", "2026-12-13");

        // Names that read the same ("Anna", "Anna ", "An\u200Bna") show their staff numbers;
        // those that differ in letter case read apart already.
        const QStringList namen{"Chef", "Anna", "Weißwein", "WEISSWEIN", "Anna ", "ANNA", "An\u200Bna"};
        const QStringList alle{"Chef|-|-|-",           "Anna (Nr. 2)|-|10,00|-4,00",   "Weißwein|1,00|22,22|-",
                               "WEISSWEIN|2,00|44,44|-3,00", "Anna (Nr. 5)|-|20,00|-", "ANNA|-|40,00|-",
                               "Anna (Nr. 7)|-|80,00|-"};
        ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 13), QDate(2026, 12, 14));
        QCOMPARE(scratch(), alle);
        QVERIFY2(letztes(m_vorschau).contains(QStringLiteral("TOTAL 219,66 €")), qPrintable(letztes(m_vorschau)));
        QVERIFY2(letztes(m_vorschau).contains(QStringLiteral("Anna (Nr. 5)")), qPrintable(letztes(m_vorschau)));

        for (int i = 1; i < namen.size(); ++i) {
            ReportKellnerBericht::instanz().BerichtEinKellner(namen.at(i), QDate(2026, 12, 13), QDate(2026, 12, 14));
            QCOMPARE(scratch(), QStringList{alle.at(i)});
        }
        // A settlement of a name without a staff row, added once the day sums exist, is no one's.
        Archiv::zeile("RechnungDetails", "anna", "1,00", "2026-12-14", "Speisen", 6);
        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Anna"), QDate(2026, 12, 13), QDate(2026, 12, 14));
        QCOMPARE(scratch(), QStringList{"Anna (Nr. 2)|-|10,00|-4,00"});
    }

    // Two people of the very same name (older data): lines keep the name, not the person, so
    // their money is one row that shows both numbers; no row beside it claims a part of it.
    // Someone whose name only reads alike keeps his own row and number.
    void zwillinge()
    {
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES "
                                                       "('aktiviert', 'Jörg'), ('aktiviert', 'Jörg'), "
                                                       "('aktiviert', 'Anna '), ('aktiviert', 'Anna')"));
        Archiv::zeile("OffeneTische", "Jörg", "1,00", "2026-12-14");
        Archiv::zeile("RechnungDetails", "Jörg", "10,00", "2026-12-14", "Speisen", 1);
        Archiv::zeile("RechnungDetails", "Anna", "20,00", "2026-12-14", "Speisen", 2);
        Archiv::zeile("RechnungDetails", "Anna ", "5,00", "2026-12-14", "Speisen", 3);
        Archiv::zeile("Stornos", "Jörg", "2,00", "2026-12-14");

        ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 14), QDate(2026, 12, 14));
        QCOMPARE(scratch(), (QStringList{"Chef|-|-|-", "Anna (Nr. 2, 6)|-|20,00|-", "Jörg (Nr. 3, 4)|1,00|10,00|-2,00",
                                         "Anna (Nr. 5)|-|5,00|-"}));
        QVERIFY2(letztes(m_vorschau).contains(QStringLiteral("TOTAL 36,00 €")), qPrintable(letztes(m_vorschau)));
        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Jörg"), QDate(2026, 12, 14), QDate(2026, 12, 14));
        QCOMPARE(scratch(), QStringList{"Jörg (Nr. 3, 4)|1,00|10,00|-2,00"});
    }

    // A name without a staff row still gets its row; nothing in the range gives empty amounts.
    void ohneZeilen_data()
    {
        QTest::addColumn<QString>("kellner");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("total");
        QTest::newRow("ohne Stammsatz") << "Geloescht" << "Geloescht|-|50,00|-" << "TOTAL 50,00 €";
        QTest::newRow("nichts im Zeitraum") << "Anna" << "Anna|-|-|-" << "TOTAL 0,00 €";
    }
    void ohneZeilen()
    {
        QFETCH(QString, kellner);
        QFETCH(QString, zeile);
        QFETCH(QString, total);
        Archiv::zeile("RechnungDetails", "Geloescht", "50,00", "2026-12-14", "Getränke", 1);
        ReportKellnerBericht::instanz().BerichtEinKellner(kellner, QDate(2026, 12, 14), QDate(2026, 12, 14));
        QCOMPARE(scratch(), QStringList{zeile});
        QVERIFY2(gedruckt().contains(total), qPrintable(gedruckt()));
    }

    // Drinks and food of the range, every line that is no drink counting as food; open lines and
    // cancellations count in neither; net is rounded first so net and VAT add up to the gross
    // amount.
    void umsatz_data()
    {
        QTest::addColumn<QStringList>("zeilen"); // "IDWG GPREIS Datum"
        QTest::addColumn<QString>("staffel");
        QTest::addColumn<QString>("summen");
        QTest::newRow("119,00") << QStringList{"Getränke 100,00 2026-12-14", "Speisen 19,00 2026-12-13"}
                                << "|100,00|19,00|" << "Netto 100,00 MwSt. 19% 19,00 TOTAL 119,00 €";
        QTest::newRow("10,00 nur Getränke") << QStringList{"Getränke 9,50 2026-12-14", "Getränke ,50 2026-12-14"}
                                            << "|10,00|-|" << "Netto 8,40 MwSt. 19% 1,60 TOTAL 10,00 €";
        QTest::newRow("alte Schreibweise, anderer Tag") << QStringList{"Speise 5,00 2026-12-14", "Speisen 5,00 2026-12-12"}
                                                        << "|-|5,00|" << "Netto 4,20 MwSt. 19% 0,80 TOTAL 5,00 €";
    }
    void umsatz()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QString, staffel);
        QFETCH(QString, summen);
        for (const QString &z : zeilen) {
            const QStringList t = z.split(QLatin1Char(' '));
            Archiv::zeile("RechnungDetails", "Chef", t.at(1), t.at(2), t.at(0), 1);
        }
        Archiv::zeile("OffeneTische", "Chef", "33,00", "2026-12-14");
        Archiv::zeile("Stornos", "Chef", "44,00", "2026-12-14");
        ReportUmsatzbericht::instanz().BerichtUmsatz(QDate(2026, 12, 13), QDate(2026, 12, 14));
        QCOMPARE(scratch(), QStringList{QStringLiteral("-") + staffel + QStringLiteral("-")});
        const QString text = gedruckt();
        QVERIFY2(text.contains(QStringLiteral("Umsatzbericht von 13.12.2026 bis 14.12.2026")), qPrintable(text));
        QVERIFY2(text.contains(summen), qPrintable(text));
    }

    // The reports read day sums: a line added, changed or removed afterwards by any program
    // (here plain SQL) shows in the next report, in every report.
    void spaeterGeaendert_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("umsatz");    // drinks|food of 13.–14.12.
        QTest::addColumn<QString>("tage");      // daily report
        QTest::addColumn<QString>("kassiert");  // Anna's settled sum
        QTest::newRow("unverändert") << "" << "|15,00|2,00|" << "So 13.12.2026 5,00 Mo 14.12.2026 12,00" << "12,00";
        QTest::newRow("neue Zeile") << "INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES ('Anna', 'Speisen', '0,05', '2026-12-13')"
                                    << "|15,00|2,05|" << "So 13.12.2026 5,05 Mo 14.12.2026 12,00" << "12,05";
        QTest::newRow("Preis") << "UPDATE RechnungDetails SET GPREIS = '30,00' WHERE GPREIS = '3,00'"
                               << "|42,00|2,00|" << "So 13.12.2026 32,00 Mo 14.12.2026 12,00" << "39,00";
        QTest::newRow("anderer Tag") << "UPDATE RechnungDetails SET Datum = '2026-12-12' WHERE GPREIS = '3,00'"
                                     << "|12,00|2,00|" << "So 13.12.2026 2,00 Mo 14.12.2026 12,00" << "9,00";
        QTest::newRow("andere Gruppe") << "UPDATE RechnungDetails SET IDWG = 'Speisen' WHERE GPREIS = '5,00'"
                                       << "|5,00|12,00|" << "So 13.12.2026 5,00 Mo 14.12.2026 12,00" << "12,00";
        QTest::newRow("anderer Kellner") << "UPDATE RechnungDetails SET Kellner = 'Chef' WHERE GPREIS = '3,00'"
                                         << "|15,00|2,00|" << "So 13.12.2026 5,00 Mo 14.12.2026 12,00" << "9,00";
        // REPLACE removes the old row without its delete trigger.
        QTest::newRow("ersetzt, anderer Tag")
            << "INSERT OR REPLACE INTO RechnungDetails (ID, Kellner, IDWG, GPREIS, Datum) SELECT ID, Kellner, IDWG, GPREIS, "
               "'2026-12-12' FROM RechnungDetails WHERE GPREIS = '3,00'"
            << "|12,00|2,00|" << "So 13.12.2026 2,00 Mo 14.12.2026 12,00" << "9,00";
        QTest::newRow("Nummer einer anderen Zeile")
            << "UPDATE OR REPLACE RechnungDetails SET ID = (SELECT ID FROM RechnungDetails WHERE GPREIS = '3,00') "
               "WHERE GPREIS = '2,00' AND Datum = '2026-12-14'"
            << "|12,00|2,00|" << "So 13.12.2026 2,00 Mo 14.12.2026 12,00" << "9,00";
        QTest::newRow("gelöscht") << "DELETE FROM RechnungDetails WHERE Datum = '2026-12-14'"
                                  << "|5,00|-|" << "So 13.12.2026 5,00" << "5,00";
    }
    void spaeterGeaendert()
    {
        QFETCH(QString, sql);
        QFETCH(QString, umsatz);
        QFETCH(QString, tage);
        QFETCH(QString, kassiert);
        Archiv::zeile("RechnungDetails", "Anna", "2,00", "2026-12-13", "Getränke", 1);
        Archiv::zeile("RechnungDetails", "Anna", "3,00", "2026-12-13", "Getränke", 1);
        Archiv::zeile("RechnungDetails", "Chef", "5,00", "2026-12-14", "Getränke", 2);
        Archiv::zeile("RechnungDetails", "Anna", "5,00", "2026-12-14", "Getränke", 3);
        Archiv::zeile("RechnungDetails", "Anna", "2,00", "2026-12-14", "Speisen", 3);
        const QDate von(2026, 12, 13), bis(2026, 12, 14);
        // Read once before the change, so the change has sums to make stale.
        ReportUmsatzbericht::instanz().BerichtUmsatz(von, bis);
        if (!sql.isEmpty())
            Datenbank::instanz().ausfuehren(sql);

        ReportUmsatzbericht::instanz().BerichtUmsatz(von, bis);
        QCOMPARE(scratch(), QStringList{QStringLiteral("-") + umsatz + QStringLiteral("-")});
        ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(von, bis);
        QVERIFY2(gedruckt().contains(QStringLiteral("Tag Datum Umsatz ") + tage + QStringLiteral(" Netto")), qPrintable(gedruckt()));
        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Anna"), von, bis);
        QCOMPARE(scratch(), QStringList{QStringLiteral("Anna|-|") + kassiert + QStringLiteral("|-")});
    }

    // One line a day in date order with every main group; the foot reckons the net of the total.
    void tagesumsatz()
    {
        Archiv::zeile("RechnungDetails", "Chef", "10,00", "2026-12-14", "Speise", 1);
        Archiv::zeile("RechnungDetails", "Anna", "1,00", "2026-12-13", "Getränke", 2);
        Archiv::zeile("RechnungDetails", "Anna", "1,00", "2026-12-13", "Speisen", 2);
        Archiv::zeile("RechnungDetails", "Anna", "1000,00", "2026-12-11", "Speisen", 2);
        ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(QStringLiteral("12.12.2026"), QStringLiteral("14.12.2026"));
        const QString text = gedruckt();
        for (const char *teil : {"von 12.12.2026 bis 14.12.2026 Tag Datum Umsatz So 13.12.2026 2,00 Mo 14.12.2026 10,00",
                                 "Netto 10,08", "MwSt. 19% 1,92", "Gesamt Umsatz 12,00 €"})
            QVERIFY2(text.contains(QString::fromUtf8(teil)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1000")));
        QVERIFY(scratch().isEmpty());
    }

    // Both turnover reports reckon net and VAT of the whole range in whole cents: the same
    // figures, adding up to the gross total, at every size.
    void nettoWieUmsatzbericht_data()
    {
        QTest::addColumn<QStringList>("tage"); // gross of 12., 13., 14.12.
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("mwst");
        QTest::newRow("drei kleine Tage") << QStringList{"0,10", "0,10", "0,10"} << "0,25" << "0,05";
        QTest::newRow("99.899.995,91") << QStringList{"49949997,95", "49949997,96", ""} << "83949576,39"
                                       << "15950419,52";
        QTest::newRow("drei größte Rechnungen") << QStringList{"999999999,99", "999999999,99", "999999999,99"}
                                                << "2521008403,34" << "478991596,63";
    }
    void nettoWieUmsatzbericht()
    {
        QFETCH(QStringList, tage);
        QFETCH(QString, netto);
        QFETCH(QString, mwst);
        for (int i = 0; i < tage.size(); ++i)
            if (!tage.at(i).isEmpty())
                Archiv::zeile("RechnungDetails", "Chef", tage.at(i), QDate(2026, 12, 12 + i).toString(Qt::ISODate),
                              "Getränke", i + 1);
        const QString summen = QStringLiteral("Netto ") + netto + QStringLiteral(" MwSt. 19% ") + mwst;
        ReportUmsatzbericht::instanz().BerichtUmsatz(QDate(2026, 12, 12), QDate(2026, 12, 14));
        QVERIFY2(gedruckt().contains(summen), qPrintable(gedruckt()));
        ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(QDate(2026, 12, 12), QDate(2026, 12, 14));
        QVERIFY2(gedruckt().contains(summen), qPrintable(gedruckt()));
    }

    // Older lines of the food group spelt "Speise", or with no main group at all, beside the
    // till's "Speisen" and "Getränke": the turnover report, the daily turnover and the waiters'
    // settled sums count every line, to the cent, when the day sums are first made and after a
    // day changed.
    void alleBerichteGleich()
    {
        Datenbank &db = Datenbank::instanz();
        const QStringList zeilen = {"Anna Speise 12,30 2026-12-13", "Anna Speisen 7,70 2026-12-13",
                                    "Chef Getränke 3,10 2026-12-13", "Chef Speise 46,50 2026-12-14",
                                    "Anna speise 0,01 2026-12-14",   "Chef Speisen 20,00 2026-12-14",
                                    "Anna Getränke 4,40 2026-12-14", "Chef - 1,11 2026-12-14"};
        for (const QString &z : zeilen) {
            const QStringList t = z.split(QLatin1Char(' '));
            Archiv::zeile("RechnungDetails", t.at(0), t.at(2), t.at(3), t.at(1), 1);
        }
        db.ausfuehren(QStringLiteral("UPDATE RechnungDetails SET IDWG = NULL WHERE IDWG = '-'"));
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Kellner, IDWG, GPREIS, Datum) "
                                     "VALUES (2, 'Anna', '', '0,88', '2026-12-13')"));
        const QDate von(2026, 12, 13), bis(2026, 12, 14);
        const auto pruefen = [&](const QString &getraenke, const QString &speisen, const QString &gesamt) {
            ReportUmsatzbericht::instanz().BerichtUmsatz(von, bis);
            QCOMPARE(scratch(), QStringList{QStringLiteral("-|") + getraenke + QLatin1Char('|') + speisen
                                            + QStringLiteral("|-")});
            QVERIFY2(gedruckt().contains(QStringLiteral("TOTAL ") + gesamt + QStringLiteral(" €")), qPrintable(gedruckt()));
            ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(von, bis);
            QVERIFY2(gedruckt().contains(QStringLiteral("Gesamt Umsatz ") + gesamt + QStringLiteral(" €")),
                     qPrintable(gedruckt()));
            ReportKellnerBericht::instanz().BerichtAlleKellner(von, bis);
            Betrag kassiert;
            const Datensatz k = db.abfrage(QStringLiteral("SELECT Kassiert FROM AktuellesBericht"));
            for (int i = 0; i < k.anzahl(); ++i)
                kassiert += Betrag::lesen(k.wert(i, 0).toString()).value_or(Betrag());
            QCOMPARE(kassiert.text(), gesamt);
            QCOMPARE(Meldung::texte(), QStringList());
        };
        pruefen(QStringLiteral("7,50"), QStringLiteral("88,50"), QStringLiteral("96,00"));
        // A later line of the old spelling: its day is summed again.
        Archiv::zeile("RechnungDetails", "Chef", "0,99", "2026-12-13", "Speise", 3);
        pruefen(QStringLiteral("7,50"), QStringLiteral("89,49"), QStringLiteral("96,99"));
    }

    // A missing logo: the common message, nothing printed, the scratch table as it was.
    void ohneLogo()
    {
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO AktuellesBericht (Kellner) VALUES ('alt')"));
        for (const QString &f : QDir(Einstellungen::pfad(QStringLiteral("\\Logos"))).entryList(QDir::Files))
            QFile::remove(Einstellungen::pfad(QStringLiteral("\\Logos\\") + f));
        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Chef"), QDate(2026, 12, 14), QDate(2026, 12, 14));
        ReportUmsatzbericht::instanz().BerichtUmsatz(QDate(2026, 12, 14), QDate(2026, 12, 14));
        QCOMPARE(Meldung::texte().size(), 2);
        QVERIFY(erstes(Meldung::texte()).startsWith(QStringLiteral("Fehlernummer 53")));
        QCOMPARE(m_inst->dokumente().size(), 0);
        QCOMPARE(scratch(), QStringList{"alt|-|-|-"});
    }
};

QTEST_MAIN(TestBerichtsdaten)
#include "tst_berichtsdaten.moc"

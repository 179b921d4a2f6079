// Booking on the open lines of a table: articles, open prices, the order line, extras.
#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "Listen.h"
#include "order/mdlDatenbanken.h"
#include "Testdaten.h"
#include "Testinstallation.h"

#include <QtTest>

#include <sqlite3.h>

using namespace mdlDatenbanken;

namespace {

// The table's lines in ID order as "Tisch|PLU|PLU_ID|Menge|Menge_Text|Gericht|EPREIS|GPREIS|Extra".
QStringList zeilen()
{
    // Each row comes back as one pipe-joined string, so a test compares the whole table, order
    // included, in one QCOMPARE; an empty table gives an empty list.
    return Testdaten::zeilen(QStringLiteral(
        "SELECT Tisch, PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, Extra FROM OffeneTische ORDER BY ID"));
}

// Counts the lines of every table, so a zero shows that a refused booking left nothing behind on
// table 12 or anywhere else.
int anzahlZeilen()
{
    return Datenbank::instanz().wert(QStringLiteral("SELECT COUNT(*) FROM OffeneTische")).toInt();
}

// Every test books in station "Gastraum" as the installation's employee; only the table number
// varies.
void amTisch(const QString &tisch)
{
    Testdaten::amTisch(tisch, QStringLiteral("Gastraum"), QString::fromLatin1(Testinstallation::Mitarbeiter));
}

} // namespace

class TstBuchung : public QObject
{
    Q_OBJECT
private slots:
    void buchen_data();
    void buchen();
    void zeileFelder();
    void eigeneGruppe();
    void geschaeftsdatum_data();
    void geschaeftsdatum();
    void zeileTeilen_data();
    void zeileTeilen();
    void ungueltigeEingabe_data();
    void ungueltigeEingabe();
    void datenbankFehlerIstKeineEingabe_data();
    void datenbankFehlerIstKeineEingabe();
    void extras();
    void extrasAbgelehnt();
    void mengeZusammen();
    void sperre();
    void tischSumme();
};

// Each step: "12:3x17" books the order line 3x17 on table 12; "12:P:&Getränke:250" books the order
// line 250 with an open-price key; "preis:17:3,10" changes an article's price in the menu;
// "extra" marks the last line as having extras.
void TstBuchung::buchen_data()
{
    // One row's steps, run in order against the same data.
    QTest::addColumn<QStringList>("schritte");
    // The whole expected table after the last step, in ID order.
    QTest::addColumn<QStringList>("erwartet");

    // Drinks join: booking the same article again on the same table raises Menge and Menge_Text of
    // the existing line, so 1 + 1 gives "2x" and GPREIS 2 × 2,90 = 5,80.
    QTest::newRow("Getränk zweimal") << QStringList{"12:17", "12:17"}
                                     << QStringList{"12|17|17|2|2x|Pils 0,3l|2,90|5,80|Nein"};
    // Quantities add when joining: 3 + 2 = 5, and 5 × 2,90 = 14,50.
    QTest::newRow("Getränk mit Menge dazu") << QStringList{"12:3x17", "12:2x17"}
                                            << QStringList{"12|17|17|5|5x|Pils 0,3l|2,90|14,50|Nein"};
    // Dishes never join; each booking makes a line of its own, so two single lines remain.
    QTest::newRow("Speise zweimal") << QStringList{"12:110", "12:110"}
                                    << QStringList{"12|110|110|1|1x|Wiener Schnitzel|15,90|15,90|Nein",
                                                   "12|110|110|1|1x|Wiener Schnitzel|15,90|15,90|Nein"};
    // Joining is per table: the same article on tables 12 and 5 gives two lines.
    QTest::newRow("zwei Tische") << QStringList{"12:17", "5:17"}
                                 << QStringList{"12|17|17|1|1x|Pils 0,3l|2,90|2,90|Nein",
                                                "5|17|17|1|1x|Pils 0,3l|2,90|2,90|Nein"};
    // A line marked with extras takes no further bookings, so the second Pils starts a new line
    // with Extra "Nein".
    QTest::newRow("Getränk mit Extras") << QStringList{"12:17", "extra", "12:17"}
                                        << QStringList{"12|17|17|1|1x|Pils 0,3l|2,90|2,90|Ja",
                                                       "12|17|17|1|1x|Pils 0,3l|2,90|2,90|Nein"};
    // The joined line takes the menu price at the latest booking for every unit: 2 × 3,10 = 6,20,
    // not 2,90 + 3,10 = 6,00.
    QTest::newRow("Preis geändert") << QStringList{"12:17", "preis:17:3,10", "12:17"}
                                    << QStringList{"12|17|17|2|2x|Pils 0,3l|3,10|6,20|Nein"};
    // Amounts under one euro are stored without the leading zero, ",80", and 2 × ,80 = 1,60.
    QTest::newRow("Preis unter einem Euro") << QStringList{"12:2x155"}
                                            << QStringList{"12|155|155|2|2x|Sahne|,80|1,60|Nein"};
    // A quantity of zero is still booked, as a 0x line with total 0,00.
    QTest::newRow("Menge null") << QStringList{"12:0x12"}
                                << QStringList{"12|12|12|0|0x|Apfelschorle 0,4l|3,20|0,00|Nein"};
    // Open prices join only when the amount matches: 2,50 twice gives one 2x line, and 3,00 gets
    // its own line. The last two typed digits are the cents.
    QTest::newRow("offene Getränke 2,50 2,50 3,00")
        << QStringList{"12:P:&Getränke:250", "12:P:&Getränke:250", "12:P:&Getränke:300"}
        << QStringList{"12|998|998|2|2x|Getränke|2,50|5,00|Nein", "12|998|998|1|1x|Getränke|3,00|3,00|Nein"};
    // Open dishes behave like dishes: equal amounts still give separate lines.
    QTest::newRow("offene Speisen gleicher Preis")
        << QStringList{"12:P:&Speise:3x250", "12:P:&Speise:3x250"}
        << QStringList{"12|999|999|3|3x|Speise|2,50|7,50|Nein", "12|999|999|3|3x|Speise|2,50|7,50|Nein"};
    // "05" reads as 0,05 and the five digits "99999" as 999,99, the two ends the open price
    // accepts.
    QTest::newRow("offener Preis Grenzen") << QStringList{"12:P:&Speise:05", "12:P:&Speise:99999"}
                                           << QStringList{"12|999|999|1|1x|Speise|0,05|0,05|Nein",
                                                          "12|999|999|1|1x|Speise|999,99|999,99|Nein"};
    // The largest line is reached, never passed: a booking beyond it changes nothing.
    QTest::newRow("größte Position") << QStringList{"preis:17:99999,99", "12:5000x17", "12:5000x17", "12:17"}
                                     << QStringList{"12|17|17|10000|10000x|Pils 0,3l|99999,99|999999900,00|Nein"};
    // One digit, six digits, no digits, or two x in the entry: each step is refused and the table
    // stays empty.
    QTest::newRow("offener Preis falsche Länge")
        << QStringList{"12:P:&Getränke:5", "12:P:&Getränke:123456", "12:P:&Getränke:", "12:P:&Getränke:2x3x250"}
        << QStringList{};
    // An article number not on the menu, and a quantity with nothing after the x, book nothing.
    QTest::newRow("unbekannte PLU") << QStringList{"12:4711", "12:3x"} << QStringList{};
    // "2xx17" splits into quantity 2 and the rest "x17", and nothing is booked.
    QTest::newRow("zwei x") << QStringList{"12:2xx17"} << QStringList{};
}

void TstBuchung::buchen()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, erwartet);
    // All steps of a row run while this one installation exists, so later steps see the lines of
    // earlier ones.
    Testinstallation inst;
    for (const QString &schritt : std::as_const(schritte)) {
        // Steps split on ':'; "12:P:&Getränke:250" gives {"12","P","&Getränke","250"} and
        // "preis:17:3,10" gives {"preis","17","3,10"}. Because "extra" has only one part, it is
        // tested before t.at(1) is read.
        const QStringList t = schritt.split(QLatin1Char(':'));
        if (t.at(0) == QLatin1String("preis")) {
            // The price is bound as text with a decimal comma, the same form the menu rows hold.
            Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET EPREIS = ? WHERE PLU = ?"),
                                            {t.at(2), t.at(1)});
        } else if (t.at(0) == QLatin1String("extra")) {
            // Marks the line with the highest ID, which is the one booked last.
            Datenbank::instanz().ausfuehren(
                QStringLiteral("UPDATE OffeneTische SET Extra = 'Ja' WHERE ID = (SELECT MAX(ID) FROM OffeneTische)"));
        } else if (t.at(1) == QLatin1String("P")) {
            amTisch(t.at(0));
            // The amount comes first, then the key: t.at(3) is "250" and t.at(2) is "&Getränke".
            ZeileMitPreisBuchen(t.at(3), t.at(2));
        } else {
            amTisch(t.at(0));
            // Results are not checked here; only the table contents at the end decide the row.
            ZeileBuchen(t.at(1));
        }
    }
    QCOMPARE(zeilen(), erwartet);
}

void TstBuchung::zeileFelder()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    // The test clock is set before booking, so Zeit and Datum come from it and not from the real
    // time.
    Testinstallation::uhr(QStringLiteral("2026-12-14 18:00:00"));
    QCOMPARE(ZeileBuchen(QStringLiteral("110")), Ergebnis::Gebucht);
    QCOMPARE(ZeileBuchen(QStringLiteral("17")), Ergebnis::Gebucht);
    Testinstallation::uhr(QStringLiteral("2026-12-14 18:05:30"));
    // Changing the waiter between bookings shows which waiter a joined line keeps.
    Testdaten::anmelden(QStringLiteral("Anna"));
    // Joins into the Pils line booked at 18:00, so four bookings leave three lines.
    QCOMPARE(ZeileBuchen(QStringLiteral("17")), Ergebnis::Gebucht);
    QCOMPARE(ZeileMitPreisBuchen(QStringLiteral("250"), QStringLiteral("&Getränke")), Ergebnis::Gebucht);

    const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM OffeneTische ORDER BY ID"));
    QCOMPARE(ds.anzahl(), 3);
    for (int i = 0; i < ds.anzahl(); ++i) {
        // Each line booked on its own forms its own group: RegID equals ID.
        QCOMPARE(ds.wert(i, QStringLiteral("RegID")), ds.wert(i, QStringLiteral("ID")));
        QCOMPARE(ds.wert(i, QStringLiteral("Station")).toString(), QStringLiteral("Gastraum"));
        QCOMPARE(ds.wert(i, QStringLiteral("TischDetails")).toString(), QStringLiteral("Neu"));
        QCOMPARE(ds.wert(i, QStringLiteral("Kommentar")).toString(), QStringLiteral("Nein"));
    }
    // The dish: the article's printers and groups; the waiter and time of its booking.
    QCOMPARE(ds.wert(0, QStringLiteral("Kellner")).toString(), QStringLiteral("Chef"));
    QCOMPARE(ds.wert(0, QStringLiteral("Bondrucker")).toString(), QStringLiteral("Küchendrucker"));
    QCOMPARE(ds.wert(0, QStringLiteral("Stationsdrucker")).toString(), QStringLiteral("kein Drucker"));
    QCOMPARE(ds.wert(0, QStringLiteral("IDWG")).toString(), QStringLiteral("Speisen"));
    QCOMPARE(ds.wert(0, QStringLiteral("WG")).toString(), QStringLiteral("Hauptgerichte"));
    QCOMPARE(ds.wert(0, QStringLiteral("Zeit")).toString(), QStringLiteral("18:00:00"));
    // The merged drink takes the latest waiter, date and time.
    QCOMPARE(ds.wert(1, QStringLiteral("Kellner")).toString(), QStringLiteral("Anna"));
    QCOMPARE(ds.wert(1, QStringLiteral("Zeit")).toString(), QStringLiteral("18:05:30"));
    QCOMPARE(ds.wert(1, QStringLiteral("Datum")).toString(), QStringLiteral("2026-12-14"));
    QCOMPARE(ds.wert(1, QStringLiteral("Bondrucker")).toString(), QStringLiteral("Thekendrucker"));
    QCOMPARE(ds.wert(1, QStringLiteral("IDWG")).toString(), QStringLiteral("Getränke"));
    // The open-price drink: its class in both printer columns, no product group.
    QCOMPARE(ds.wert(2, QStringLiteral("Bondrucker")).toString(), QStringLiteral("ThekenDrucker"));
    QCOMPARE(ds.wert(2, QStringLiteral("Stationsdrucker")).toString(), QStringLiteral("ThekenDrucker"));
    QCOMPARE(ds.wert(2, QStringLiteral("IDWG")).toString(), QStringLiteral("Getränke"));
    // An open-price line has no article, so WG is NULL rather than an empty string.
    QVERIFY(ds.wert(2, QStringLiteral("WG")).isNull());
    // None of the four bookings raises a message.
    QVERIFY(Meldung::protokoll().isEmpty());
}

void TstBuchung::eigeneGruppe()
{
    // A new line's RegID is its own ID also when the last lines were removed: IDs are never used
    // twice, and the next line of any kind follows it.
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    Datenbank &db = Datenbank::instanz();
    QCOMPARE(ZeileBuchen(QStringLiteral("110")), Ergebnis::Gebucht);
    QCOMPARE(ZeileMitPreisBuchen(QStringLiteral("250"), QStringLiteral("&Getränke")), Ergebnis::Gebucht);
    // The highest ID before the delete; the new lines are measured from it.
    const qint64 letzte = db.wert(QStringLiteral("SELECT MAX(ID) FROM OffeneTische")).toLongLong();
    // Emptying the table must not make the IDs start again from the beginning.
    db.ausfuehren(QStringLiteral("DELETE FROM OffeneTische"));
    QCOMPARE(ZeileBuchen(QStringLiteral("110")), Ergebnis::Gebucht);
    QCOMPARE(ZeileMitPreisBuchen(QStringLiteral("399"), QStringLiteral("&Speisen")), Ergebnis::Gebucht);
    // Subtracting letzte in SQL gives offsets: the dish gets letzte+1 and the open-price line
    // letzte+2, each with a RegID equal to its ID.
    QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT ID - ?, RegID - ? FROM OffeneTische ORDER BY ID"), {letzte, letzte}),
             (QStringList{"1|1", "2|2"}));
    // A line inserted directly, without the booking functions, still draws the next ID, letzte+3,
    // so both paths share one sequence.
    db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Tisch) VALUES ('13')"));
    QCOMPARE(db.wert(QStringLiteral("SELECT MAX(ID) FROM OffeneTische")).toLongLong(), letzte + 3);
}

void TstBuchung::geschaeftsdatum_data()
{
    QTest::addColumn<QString>("zeitpunkt");
    QTest::addColumn<QString>("datum");
    // Before 04:00 the business date is still the previous day.
    QTest::newRow("03:59:59") << "2026-12-14 03:59:59" << "2026-12-13";
    // From 04:00 on, the calendar date is used.
    QTest::newRow("04:00:00") << "2026-12-14 04:00:00" << "2026-12-14";
    // Midnight belongs to the night of the 14th, so lines booked then keep that date.
    QTest::newRow("Mitternacht") << "2026-12-15 00:00:00" << "2026-12-14";
}

void TstBuchung::geschaeftsdatum()
{
    QFETCH(QString, zeitpunkt);
    QFETCH(QString, datum);
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    Testinstallation::uhr(zeitpunkt);
    // A menu article and an open price are both booked, so both paths must produce the same date.
    ZeileBuchen(QStringLiteral("17"));
    ZeileMitPreisBuchen(QStringLiteral("250"), QStringLiteral("&Speise"));
    const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT Datum, Zeit FROM OffeneTische"));
    QCOMPARE(ds.anzahl(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(ds.wert(i, 0).toString(), datum);
        // Zeit is the clock time unchanged: mid(11) skips "YYYY-MM-DD " and leaves "HH:MM:SS".
        QCOMPARE(ds.wert(i, 1).toString(), zeitpunkt.mid(11));
    }
}

void TstBuchung::zeileTeilen_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("menge");
    QTest::addColumn<QString>("rest");
    // Without an x the quantity defaults to "1" and the whole text is the rest.
    QTest::newRow("nur PLU") << "12" << "1" << "12";
    QTest::newRow("Menge und PLU") << "3x12" << "3" << "12";
    // Both parts stay text; an empty side is an empty string, and any check is left to the caller.
    QTest::newRow("ohne PLU") << "3x" << "3" << "";
    QTest::newRow("ohne Menge") << "x12" << "" << "12";
    // Only the first x splits; the rest keeps the second one.
    QTest::newRow("zwei x") << "2x3x250" << "2" << "3x250";
    // Only a lowercase x separates, so "3X12" stays whole with quantity 1.
    QTest::newRow("großes X trennt nicht") << "3X12" << "1" << "3X12";
}

void TstBuchung::zeileTeilen()
{
    QFETCH(QString, zeile);
    QFETCH(QString, menge);
    QFETCH(QString, rest);
    // Splitting needs no database, so this test sets up no installation.
    const Bestellzeile z = ZeileTeilen(zeile);
    QCOMPARE(z.menge, menge);
    QCOMPARE(z.rest, rest);
}

// A quantity that is not a number, or too large, writes nothing and says why.
void TstBuchung::ungueltigeEingabe_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("preis"); // stored price of article 30 before the booking
    // Empty and oversized quantities give differently numbered messages; only the start of each
    // text is compared.
    QTest::newRow("leere Menge") << "x17" << "" << "Fehlernummer 13" << "";
    QTest::newRow("Menge zu groß") << "99999999999x17" << "" << "Fehlernummer 6" << "";
    // More than one cancellation could take back: the number pad's overflow.
    QTest::newRow("Menge über 32767") << "32768x17" << "" << "Fehlernummer 6\nÜberlauf" << "";
    // The same limit of 32767 holds on the open-price path.
    QTest::newRow("offen Menge über 32767") << "32768x250" << "&Getränke" << "Fehlernummer 6\nÜberlauf" << "";
    QTest::newRow("offen leere Menge") << "x250" << "&Getränke" << "Fehlernummer 13" << "";
    // An unknown article gets a plain text instead of a numbered message.
    QTest::newRow("unbekannte PLU") << "4711" << "" << "Gericht nicht gefunden" << "";
    // The stored price is read at booking time, and a price that is not an amount is named with
    // its text, the article's name and its PLU.
    QTest::newRow("Preis kein Betrag") << "2x30" << "" << "Der Preis \"abc\" von \"Kaffee\" (PLU 30) ist kein Betrag."
                                       << "abc";
    QTest::newRow("Preis leer") << "30" << "" << "Der Preis \"\" von \"Kaffee\" (PLU 30) ist kein Betrag." << "";
    QTest::newRow("Preis größter, Position zu groß")
        << "10001x30" << "" << "Fehlernummer 6\nÜberlauf: Die Position beträgt 1.000.099.899,99 €; höchstens 999.999.999,99 €"
        << "99999,99";
    // A twenty-digit price is refused even with quantity 1; only the start of the message is
    // compared.
    QTest::newRow("Preis zu groß für jede Rechnung") << "30" << "" << "Der Preis \"99999999999999999999\" von \"Kaffee\""
                                                     << "99999999999999999999";
    // Six digits on the open-price path are refused with their own message, while buchen checks
    // only the empty table.
    QTest::newRow("offen sechs Ziffern") << "123456" << "&Getränke" << "Der Betrag \"123456\" ist zu groß" << "";
}

void TstBuchung::ungueltigeEingabe()
{
    QFETCH(QString, zeile);
    QFETCH(QString, taste);
    QFETCH(QString, nummer);
    QFETCH(QString, preis);
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    // Only rows whose tag starts with "Preis" rewrite article 30's price, so "Preis leer" stores
    // an empty price and the other rows keep the menu's price.
    if (QString(QTest::currentDataTag()).startsWith(QLatin1String("Preis")))
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET EPREIS = ? WHERE PLU = '30'"), {preis});
    // An empty key column chooses the article path; any key chooses the open-price path.
    const Ergebnis e = taste.isEmpty() ? ZeileBuchen(zeile) : ZeileMitPreisBuchen(zeile, taste);
    // Any result other than Gebucht passes, so these rows do not tell Ungueltig from Fehler.
    QVERIFY(e != Ergebnis::Gebucht);
    QCOMPARE(anzahlZeilen(), 0);
    // Each refused booking raises exactly one message.
    QCOMPARE(Meldung::texte().size(), 1);
    // The actual text goes into the failure output, so a mismatch shows what was said.
    QVERIFY2(erstes(Meldung::texte()).startsWith(nummer), qPrintable(erstes(Meldung::texte())));
    // Nothing half-written stays behind: the next booking works and gets a clean line.
    QCOMPARE(ZeileBuchen(QStringLiteral("17")), Ergebnis::Gebucht);
    // The new line starts at 1x with the menu price, with nothing joined from the refused attempt.
    QCOMPARE(zeilen(), QStringList{"12|17|17|1|1x|Pils 0,3l|2,90|2,90|Nein"});
}

// SQLite's codes share numbers with the conversion errors: a full disk is 13, a locked table 6.
// Only a quantity that is no number or too large is bad input; a failed write is a database
// error. Either way the message keeps its number and nothing is written.
void TstBuchung::datenbankFehlerIstKeineEingabe_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("sqliteCode"); // what writing the line fails with, 0 for nothing
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("ergebnis");
    // The text after the number is what tells a full disk from an empty quantity.
    QTest::newRow("Datenträger voll") << "17" << SQLITE_FULL
                                      << "Fehlernummer 13\nAuf dem Datenträger ist kein Platz mehr frei."
                                      << int(Ergebnis::Fehler);
    // The locked table's message carries SQLite's own text after the number.
    QTest::newRow("Tabelle gesperrt") << "17" << SQLITE_LOCKED << "Fehlernummer 6\ndatabase table is locked"
                                      << int(Ergebnis::Fehler);
    // With no failure injected, the same numbers come from the quantity and the result is
    // Ungueltig.
    QTest::newRow("keine Anzahl") << "x17" << 0 << "Fehlernummer 13\nTypen unverträglich" << int(Ergebnis::Ungueltig);
    // 99999 is over 32767, the same overflow that ungueltigeEingabe refuses.
    QTest::newRow("Anzahl zu groß") << "99999x17" << 0 << "Fehlernummer 6\nÜberlauf" << int(Ergebnis::Ungueltig);
}

void TstBuchung::datenbankFehlerIstKeineEingabe()
{
    QFETCH(QString, zeile);
    QFETCH(int, sqliteCode);
    QFETCH(QString, meldung);
    QFETCH(int, ergebnis);
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    // A code of 0 leaves writing untouched.
    if (sqliteCode)
        Testdaten::schreibenScheitertMit(sqliteCode);
    // The enum is compared as int because the data column holds int.
    QCOMPARE(int(ZeileBuchen(zeile)), ergebnis);
    QCOMPARE(anzahlZeilen(), 0);
    QCOMPARE(Meldung::texte().size(), 1);
    QVERIFY2(erstes(Meldung::texte()).startsWith(meldung), qPrintable(erstes(Meldung::texte())));
    // Both kinds are logged with the title "Fehler", so only the result tells them apart.
    QCOMPARE(erstes(Meldung::protokoll()).titel, QStringLiteral("Fehler"));
}

void TstBuchung::extras()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    ZeileBuchen(QStringLiteral("3x110"));
    ZeileBuchen(QStringLiteral("17"));
    // The dish was booked first, so it has the lowest ID.
    const qint64 gericht = Datenbank::instanz().wert(QStringLiteral("SELECT MIN(ID) FROM OffeneTische")).toLongLong();

    // An empty choice succeeds and changes nothing: the dish keeps Extra "Nein".
    QCOMPARE(ExtrasEintragen(gericht, {}), Ergebnis::Gebucht);
    QCOMPARE(erstes(zeilen()), QStringLiteral("12|110|110|3|3x|Wiener Schnitzel|15,90|47,70|Nein"));

    // The answer is false before the extra is booked and true after it.
    QCOMPARE(ExtraGewaehlt(gericht, QStringLiteral("150")), std::optional<bool>(false));
    QCOMPARE(ExtrasEintragen(gericht, {QStringLiteral("150"), QStringLiteral("153")}), Ergebnis::Gebucht);
    QCOMPARE(ExtraGewaehlt(gericht, QStringLiteral("150")), std::optional<bool>(true));
    // Only the chosen extras count; 151 stays false.
    QCOMPARE(ExtraGewaehlt(gericht, QStringLiteral("151")), std::optional<bool>(false));

    // Extra lines have an empty PLU and Menge_Text and take the dish's quantity into the name and
    // total: 3 × 2,50 = 7,50 and 3 × 1,50 = 4,50.
    const QStringList erwartet = {"12|110|110|3|3x|Wiener Schnitzel|15,90|47,70|Ja", "12|17|17|1|1x|Pils 0,3l|2,90|2,90|Nein",
                                  "12||150|3||+ 3x Pommes frites|2,50|7,50|Ja",
                                  "12||153|3||+ 3x Röstzwiebeln|1,50|4,50|Ja"};
    QCOMPARE(zeilen(), erwartet);
    // The extras belong to the dish and carry their own printer class; the grid shows them under it.
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT RegID, Bondrucker, WG, TischDetails FROM OffeneTische WHERE PLU = '' ORDER BY ID"));
    // Only the extra lines have an empty PLU here, so the query selects them alone.
    for (int i = 0; i < ds.anzahl(); ++i) {
        // Each extra's RegID is the dish's ID, which ties it to the dish.
        QCOMPARE(ds.wert(i, 0).toLongLong(), gericht);
        QCOMPARE(ds.wert(i, 1).toString(), QStringLiteral("Küchendrucker"));
        QCOMPARE(ds.wert(i, 2).toString(), QStringLiteral("Extra"));
        QCOMPARE(ds.wert(i, 3).toString(), QStringLiteral("Neu"));
    }
    // Ordering by RegID and then ID puts the extras right after their dish and before the drink,
    // whose RegID is its own larger ID.
    const Datensatz reihe = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT PLU_ID FROM OffeneTische ORDER BY RegID, ID"));
    QCOMPARE(reihe.wert(0, 0).toString(), QStringLiteral("110"));
    QCOMPARE(reihe.wert(1, 0).toString(), QStringLiteral("150"));
    // Row 3 is the drink; row 2 is the second extra.
    QCOMPARE(reihe.wert(3, 0).toString(), QStringLiteral("17"));
}

// An extra whose price is no amount, or a dish that is no longer a new line of the table: nothing
// is written and a message says so.
void TstBuchung::extrasAbgelehnt()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    ZeileBuchen(QStringLiteral("110"));
    const qint64 gericht = Datenbank::instanz().wert(QStringLiteral("SELECT MIN(ID) FROM OffeneTische")).toLongLong();
    // Every refused extra is named, not only the first.
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET EPREIS = 'x' WHERE PLU = '153'"));
    // "1,2,0" has two commas and is not an amount either.
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET EPREIS = '1,2,0' WHERE PLU = '151'"));
    // One bad price refuses the whole choice, so the valid 150 is not booked either.
    QCOMPARE(ExtrasEintragen(gericht, {QStringLiteral("153"), QStringLiteral("150"), QStringLiteral("151")}),
             Ergebnis::Ungueltig);
    // The refused extras are listed in the order given, 153 before 151, each with its stored text.
    QCOMPARE(Meldung::texte(), QStringList{"Der Preis dieser Extras ist kein Betrag:\n"
                                           "\"Röstzwiebeln\" (PLU 153): \"x\"\n"
                                           "\"Bratkartoffeln\" (PLU 151): \"1,2,0\"\n"
                                           "Keines der gewählten Extras wurde gebucht."});
    // The dish is unchanged and still has Extra "Nein".
    QCOMPARE(zeilen(), QStringList{"12|110|110|1|1x|Wiener Schnitzel|15,90|15,90|Nein"});

    // Clears the messages so the next check sees only the new one.
    Meldung::protokollLeeren();
    // Marks the dish as no longer new.
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET TischDetails = 'Alt'"));
    QCOMPARE(ExtrasEintragen(gericht, {QStringLiteral("150")}), Ergebnis::Ungueltig);
    QCOMPARE(Meldung::texte(), QStringList{"Das Gericht ist nicht mehr als neue Position auf dem Tisch.\n"
                                           "Die Extras wurden nicht gebucht."});
    // Only the dish remains.
    QCOMPARE(anzahlZeilen(), 1);
}

// Adding to a line never makes it larger than one cancellation can take back.
void TstBuchung::mengeZusammen()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    // 32000 is within the limit of 32767.
    QCOMPARE(ZeileBuchen(QStringLiteral("32000x17")), Ergebnis::Gebucht);
    // 32000 + 768 = 32768 is one over, so the join is refused and the line stays at 32000.
    QCOMPARE(ZeileBuchen(QStringLiteral("768x17")), Ergebnis::Ungueltig);
    QCOMPARE(Meldung::texte(), QStringList{"Fehlernummer 6\nÜberlauf"});
    QCOMPARE(zeilen(), QStringList{"12|17|17|32000|32000x|Pils 0,3l|2,90|92800,00|Nein"});
    // 32000 + 767 = 32767 is allowed, and 32767 × 2,90 = 95024,30.
    QCOMPARE(ZeileBuchen(QStringLiteral("767x17")), Ergebnis::Gebucht);
    QCOMPARE(zeilen(), QStringList{"12|17|17|32767|32767x|Pils 0,3l|2,90|95024,30|Nein"});

    // The commit puts a new line beside a sent one it cannot join.
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET TischDetails = 'Alt'"));
    // The line marked "Alt" takes no new booking, so the 5x starts a new line.
    QCOMPARE(ZeileBuchen(QStringLiteral("5x17")), Ergebnis::Gebucht);
    // After sending, both lines are "Alt" and keep their own quantities; joining them would make
    // 32767 + 5 = 32772.
    QCOMPARE(NeueZeilenSenden(QStringLiteral("Gastraum"), QStringLiteral("12"), QString::fromLatin1(Testinstallation::Mitarbeiter)),
             Ergebnis::Gebucht);
    QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT TischDetails, Menge FROM OffeneTische ORDER BY ID")),
             (QStringList{"Alt|32767", "Alt|5"}));
}

// While a table is being sent no path books.
void TstBuchung::sperre()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    ZeileBuchen(QStringLiteral("110"));
    const qint64 gericht = Datenbank::instanz().wert(QStringLiteral("SELECT MIN(ID) FROM OffeneTische")).toLongLong();
    {
        // The lock lasts as long as this object, and the closing brace ends it.
        const Buchungssperre sperre;
        QCOMPARE(ZeileBuchen(QStringLiteral("17")), Ergebnis::Gesperrt);
        QCOMPARE(ZeileMitPreisBuchen(QStringLiteral("250"), QStringLiteral("&Getränke")), Ergebnis::Gesperrt);
        QCOMPARE(ExtrasEintragen(gericht, {QStringLiteral("150")}), Ergebnis::Gesperrt);
    }
    QCOMPARE(anzahlZeilen(), 1);
    // Gesperrt raises no message, unlike the refusals.
    QVERIFY(Meldung::texte().isEmpty());
    // Once the lock is gone, booking works again.
    QCOMPARE(ZeileBuchen(QStringLiteral("17")), Ergebnis::Gebucht);
}

void TstBuchung::tischSumme()
{
    Testinstallation inst;
    amTisch(QStringLiteral("12"));
    // A table with no lines gives no sum at all rather than zero.
    QVERIFY(!TischSumme(QStringLiteral("Gastraum"), QStringLiteral("12"), QStringLiteral("Alt")));
    ZeileBuchen(QStringLiteral("2x17"));
    ZeileBuchen(QStringLiteral("155"));
    // Only the ",80" line is made old.
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET TischDetails = 'Alt' WHERE PLU = '155'"));
    ZeileBuchen(QStringLiteral("110"));
    // "Alt" sums every line, "Neu" only the new ones; amounts are read as amounts (",80").
    QCOMPARE(TischSumme(QStringLiteral("Gastraum"), QStringLiteral("12"), QStringLiteral("Alt")), Betrag(2250));
    QCOMPARE(TischSumme(QStringLiteral("Gastraum"), QStringLiteral("12"), QStringLiteral("Neu")), Betrag(2170));
    // The same table number in another station has no lines, so there is no sum.
    QVERIFY(!TischSumme(QStringLiteral("Biergarten"), QStringLiteral("12"), QStringLiteral("Alt")));
}

// Gives this test its own main, so the file builds as a separate executable.
QTEST_MAIN(TstBuchung)
#include "tst_buchung.moc"

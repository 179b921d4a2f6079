// Sending a table's new lines (the commit) and cancelling lines before and after they are sent.
#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "Listen.h"
#include "order/mdlDatenbanken.h"
#include "Testdaten.h"
#include "Testinstallation.h"

#include <QtTest>

using namespace mdlDatenbanken;

namespace {

// Reads every open line of OffeneTische in ID order. The rows come back in the same "|"-separated
// form the expectations use: Tisch, TischDetails, Kellner, PLU, Menge, Menge_Text, GPREIS, Extra.
QStringList offen()
{
    return Testdaten::zeilen(QStringLiteral(
        "SELECT Tisch, TischDetails, Kellner, PLU, Menge, Menge_Text, GPREIS, Extra FROM OffeneTische ORDER BY ID"));
}

// Reads cancellation rows in ID order, from StornosTemporaer by default or from any table named,
// such as Stornos. It has six columns, without TischDetails or Extra, so an expectation like
// "12|Chef|17|-1|-1x|2,90" has six fields.
QStringList storniert(const QString &tabelle = QStringLiteral("StornosTemporaer"))
{
    return Testdaten::zeilen(QStringLiteral("SELECT Tisch, Kellner, PLU, Menge, Menge_Text, GPREIS FROM %1 ORDER BY ID").arg(tabelle));
}

// Gives the ID of the n-th open line across all tables, counting from 0 through OFFSET. This is
// why step indexes shift once an earlier line has been removed.
qint64 idDerZeile(int n)
{
    return Datenbank::instanz()
        .wert(QStringLiteral("SELECT ID FROM OffeneTische ORDER BY ID LIMIT 1 OFFSET ?"), {n})
        .toLongLong();
}

// Steps: "12:2x17" books on table 12 (station Gastraum); "senden" commits the current table for the
// signed-in waiter; "kellner:Anna" signs Anna in; "preis:17:3,10" changes the menu; "extras:N:150,153"
// writes extras under the N-th line (ID order, from 0); "storno:N:Art:answer,answer" cancels the N-th
// line in the grid's kind Art with the pad's answers; "gruppe:N" cancels the N-th line's group.
void ausfuehren(const QStringList &schritte)
{
    // Each step list starts on table 12, and every booking step restores table 12 afterwards, so
    // "senden" and the cancellation steps always act with table 12 as the current table.
    Testdaten::amTisch(QStringLiteral("12"));
    for (const QString &schritt : schritte) {
        // Splitting on ':' does not clash with prices, which use a comma: "storno:0:Neu:2" gives
        // four parts, and "preis:17:3,10" gives three.
        const QStringList t = schritt.split(QLatin1Char(':'));
        const QString was = t.at(0);
        if (was == QLatin1String("senden")) {
            // Commits with the station, table and waiter from Programmzustand, so signing in
            // another waiter first changes who sends. Any result other than Gebucht fails the row.
            QCOMPARE(NeueZeilenSenden(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                                      Programmzustand::AngemeldeterKellner),
                     Ergebnis::Gebucht);
        } else if (was == QLatin1String("kellner")) {
            Testdaten::anmelden(t.at(1));
        } else if (was == QLatin1String("preis")) {
            // The bound values are price first, then PLU. "preis:17:3,10" sets EPREIS to "3,10"
            // for PLU 17, which affects only lines booked afterwards.
            Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Artikelgruppe SET EPREIS = ? WHERE PLU = ?"),
                                            {t.at(2), t.at(1)});
        } else if (was == QLatin1String("extras")) {
            // "extras:1:150,153" writes extras 150 and 153 under the second open line.
            ExtrasEintragen(idDerZeile(t.at(1).toInt()), t.at(2).split(QLatin1Char(',')));
        } else if (was == QLatin1String("storno")) {
            // SkipEmptyParts turns "storno:0:Neu:" into an empty list, so the pad is still asked
            // and receives an empty string. "storno:0:Neu" has no fourth part, and the pad must
            // not be asked at all.
            QStringList antworten = t.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
            int gefragt = 0;
            // Each call of the pad counts once and hands out the next answer in order. Once the
            // answers run out, it returns a null QString.
            ZeileStornieren(idDerZeile(t.at(1).toInt()), t.at(2), [&] {
                ++gefragt;
                return antworten.isEmpty() ? QString() : antworten.takeFirst();
            });
            if (t.size() < 4)
                QCOMPARE(gefragt, 0); // no pad for a single piece
        } else if (was == QLatin1String("gruppe")) {
            // A group is addressed by the RegID of the chosen line, so the step cancels every line
            // that shares that RegID.
            const qint64 regId = Datenbank::instanz()
                                     .wert(QStringLiteral("SELECT RegID FROM OffeneTische WHERE ID = ?"),
                                           {idDerZeile(t.at(1).toInt())})
                                     .toLongLong();
            QCOMPARE(GruppeStornieren(regId), Ergebnis::Gebucht);
        } else {
            // Any other first word is taken as a table name. "5:17" books one 17 on table 5, and
            // the current table is then set back to 12.
            Programmzustand::AktuellerTisch = was;
            ZeileBuchen(t.at(1));
            Programmzustand::AktuellerTisch = QStringLiteral("12");
        }
    }
}

} // namespace

// Each data-driven slot is fed by the _data slot of the same name. Every row and every other slot
// builds its own Testinstallation.
class TstSenden : public QObject
{
    Q_OBJECT
private slots:
    void senden_data();
    void senden();
    void stornieren_data();
    void stornieren();
    void stornoUeberlauf();
    void stornosVerschieben();
    void stornoUnterwegs();
    void abfragen();
};

// Each row lists steps and the open lines expected afterwards. In the first row, 1 and 2 pieces of
// 17 sent separately merge into one line of 3 at 2,90, giving 8,70.
void TstSenden::senden_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("erwartet");

    QTest::newRow("Getränk zweimal gesendet")
        << QStringList{"12:17", "senden", "12:2x17", "senden"} << QStringList{"12|Alt|Chef|17|3|3x|8,70|Nein"};
    QTest::newRow("Speise zweimal zusammen gesendet")
        << QStringList{"12:110", "12:110", "senden"} << QStringList{"12|Alt|Chef|110|2|2x|31,80|Nein"};
    // The sent 110 without extras does not take in the new 2x110 that has extra 150. The extra
    // line shows an empty PLU and 5,00 for two pieces.
    QTest::newRow("Speise mit Extras bleibt eigene Gruppe")
        << QStringList{"12:110", "senden", "12:2x110", "extras:1:150", "senden"}
        << QStringList{"12|Alt|Chef|110|1|1x|15,90|Nein", "12|Alt|Chef|110|2|2x|31,80|Ja",
                       "12|Alt|Chef||2||5,00|Ja"};
    // Once the menu price changes from 2,90 to 3,10, the two sends stay separate lines because
    // their prices differ.
    QTest::newRow("Preis geändert: zwei Zeilen")
        << QStringList{"12:17", "senden", "preis:17:3,10", "12:17", "senden"}
        << QStringList{"12|Alt|Chef|17|1|1x|2,90|Nein", "12|Alt|Chef|17|1|1x|3,10|Nein"};
    // Lines that together would pass the largest amount stay apart; up to it they become one.
    QTest::newRow("größte Position zusammen")
        << QStringList{"preis:17:99999,99", "12:5000x17", "senden", "12:5000x17", "senden"}
        << QStringList{"12|Alt|Chef|17|10000|10000x|999999900,00|Nein"};
    // 5000 plus 5001 pieces at 99999,99 would come to 1000099899,99, which is above the
    // 999999900,00 of the merged row before. So the second send stays its own line of
    // 500099949,99.
    QTest::newRow("über der größten Position: zwei Zeilen")
        << QStringList{"preis:17:99999,99", "12:5000x17", "senden", "12:5001x17", "senden"}
        << QStringList{"12|Alt|Chef|17|5000|5000x|499999950,00|Nein", "12|Alt|Chef|17|5001|5001x|500099949,99|Nein"};
    // Anna books on Chef's table and sends. Both lines end up under Chef, and her 2x17 joins
    // Chef's line to make 3.
    QTest::newRow("fremder Kellner am Tisch des Besitzers")
        << QStringList{"12:17", "senden", "kellner:Anna", "12:2x17", "12:113", "senden"}
        << QStringList{"12|Alt|Chef|17|3|3x|8,70|Nein", "12|Alt|Chef|113|1|1x|11,50|Nein"};
    // Sending commits only the sender's new lines. Anna's line stays Neu under her name.
    QTest::newRow("neue Zeilen anderer Kellner bleiben neu")
        << QStringList{"kellner:Anna", "12:17", "kellner:Chef", "12:110", "senden"}
        << QStringList{"12|Neu|Anna|17|1|1x|2,90|Nein", "12|Alt|Chef|110|1|1x|15,90|Nein"};
    QTest::newRow("anderer Tisch bleibt")
        << QStringList{"5:17", "12:17", "senden"}
        << QStringList{"5|Neu|Chef|17|1|1x|2,90|Nein", "12|Alt|Chef|17|1|1x|2,90|Nein"};
    // Chef's later line is recorded under Anna, who sent first on the table.
    QTest::newRow("erster Sender wird Besitzer")
        << QStringList{"kellner:Anna", "12:17", "senden", "kellner:Chef", "12:110", "senden"}
        << QStringList{"12|Alt|Anna|17|1|1x|2,90|Nein", "12|Alt|Anna|110|1|1x|15,90|Nein"};
}

// Besides the open lines, the row also requires that no message was logged.
void TstSenden::senden()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, erwartet);
    Testinstallation inst;
    ausfuehren(schritte);
    QCOMPARE(offen(), erwartet);
    QVERIFY(Meldung::protokoll().isEmpty());
}

// Cancelling unsent lines writes no cancellation row. Sent lines get negative rows, for example 5
// pieces with answer 2 leave 3 at 8,70 and write -2 at 5,80.
void TstSenden::stornieren_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("offenErwartet");
    QTest::addColumn<QStringList>("stornoErwartet");

    QTest::newRow("neu, ein Stück") << QStringList{"12:17", "storno:0:Neu"} << QStringList{} << QStringList{};
    QTest::newRow("neu, 3 und Antwort 2")
        << QStringList{"12:3x17", "storno:0:Neu:2"} << QStringList{"12|Neu|Chef|17|1|1x|2,90|Nein"} << QStringList{};
    QTest::newRow("neu, 3 und Antwort 3") << QStringList{"12:3x17", "storno:0:Neu:3"} << QStringList{} << QStringList{};
    // Zero, more than the 3 pieces, a cancelled pad, an empty OK and an empty answer all leave the
    // line at 3 pieces.
    for (const char *antwort : {"0", "4", "Abbrechen", "OkLeer", ""}) {
        QTest::addRow("neu, 3 und Antwort '%s'", antwort)
            << QStringList{"12:3x17", QStringLiteral("storno:0:Neu:%1").arg(QLatin1String(antwort))}
            << QStringList{"12|Neu|Chef|17|3|3x|8,70|Nein"} << QStringList{};
    }
    // The open lines are 110, then extra 150 (5,00), then extra 153 (3,00). Cancelling index 1
    // removes only the 5,00 extra.
    QTest::newRow("neue Extrazeile allein")
        << QStringList{"12:2x110", "extras:0:150,153", "storno:1:Neu"}
        << QStringList{"12|Neu|Chef|110|2|2x|31,80|Ja", "12|Neu|Chef||2||3,00|Ja"} << QStringList{};
    // A single-line cancellation records the signed-in Anna. The group cancellation further down
    // records Chef instead.
    QTest::newRow("gesendet, ein Stück")
        << QStringList{"12:17", "senden", "kellner:Anna", "storno:0:Alt"} << QStringList{}
        << QStringList{"12|Anna|17|-1|-1x|2,90"};
    QTest::newRow("gesendet, 5 und Antwort 2")
        << QStringList{"12:5x17", "senden", "storno:0:Alt:2"} << QStringList{"12|Alt|Chef|17|3|3x|8,70|Nein"}
        << QStringList{"12|Chef|17|-2|-2x|5,80"};
    QTest::newRow("gesendet, Antwort 0 ändert nichts")
        << QStringList{"12:5x17", "senden", "storno:0:Alt:0"} << QStringList{"12|Alt|Chef|17|5|5x|14,50|Nein"}
        << QStringList{};
    // Two single cancellations of 17 at the same price merge into one row of -2 at 5,80.
    QTest::newRow("Stornos sammeln je Artikel und Preis")
        << QStringList{"12:17", "senden", "storno:0:Alt", "12:17", "senden", "storno:0:Alt"} << QStringList{}
        << QStringList{"12|Chef|17|-2|-2x|5,80"};
    // After 153 is repriced to 2,50, both extras cost the same. Their cancellations still stay two
    // rows with empty PLU.
    QTest::newRow("zwei Extras zum gleichen Preis bleiben zwei Stornozeilen")
        << QStringList{"preis:153:2,50", "12:110", "extras:0:150,153", "senden", "storno:1:Alt", "storno:1:Alt"}
        << QStringList{"12|Alt|Chef|110|1|1x|15,90|Ja"}
        << QStringList{"12|Chef||-1|-1x|2,50", "12|Chef||-1|-1x|2,50"};
    QTest::newRow("anderer Tisch, andere Stornozeile")
        << QStringList{"12:17", "senden", "storno:0:Alt", "5:17", "gesendet5", "storno:0:Alt"} << QStringList{}
        << QStringList{"12|Chef|17|-1|-1x|2,90", "5|Chef|17|-1|-1x|2,90"};
    // Cancelling a sent group writes one row for the main line and one for each extra, each at -2.
    QTest::newRow("gesendete Gruppe mit Extras")
        << QStringList{"12:2x110", "extras:0:150,153", "senden", "kellner:Anna", "gruppe:0"} << QStringList{}
        << QStringList{"12|Chef|110|-2|-2x|31,80", "12|Chef||-2|-2x|5,00", "12|Chef||-2|-2x|3,00"};
    // Unlike the single new lines above, cancelling a new group does write cancellation rows: one
    // for 110 and one for its extra.
    QTest::newRow("neue Gruppe mit Extras")
        << QStringList{"12:17", "12:110", "extras:1:150", "gruppe:1"} << QStringList{"12|Neu|Chef|17|1|1x|2,90|Nein"}
        << QStringList{"12|Chef|110|-1|-1x|15,90", "12|Chef||-1|-1x|2,50"};
}

// "senden" inside ausfuehren only commits the current table, which it resets to 12. The row's
// steps are therefore cut at "gesendet5", and table 5 is sent directly as Chef at Gastraum,
// without checking the result.
void TstSenden::stornieren()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, offenErwartet);
    QFETCH(QStringList, stornoErwartet);
    Testinstallation inst;
    // "gesendet5" sends table 5.
    QStringList s;
    for (const QString &x : std::as_const(schritte)) {
        if (x == QLatin1String("gesendet5")) {
            ausfuehren(s);
            s.clear();
            NeueZeilenSenden(QStringLiteral("Gastraum"), QStringLiteral("5"), QStringLiteral("Chef"));
        } else {
            s << x;
        }
    }
    ausfuehren(s);
    QCOMPARE(offen(), offenErwartet);
    QCOMPARE(storniert(), stornoErwartet);
    QVERIFY(Meldung::protokoll().isEmpty());
    if (!stornoErwartet.isEmpty()) {
        // The time of the cancellation as hh:mm, the business date of the booking.
        const QStringList felder = Testdaten::zeilen(QStringLiteral("SELECT DISTINCT Zeit, Datum FROM StornosTemporaer"));
        QCOMPARE(felder, QStringList{"12:00|2026-12-14"});
    }
}

// An answer of "4" against 3 pieces leaves the line silently. 40000 also leaves the line
// unchanged, but it produces exactly one message text.
void TstSenden::stornoUeberlauf()
{
    Testinstallation inst;
    ausfuehren({"12:3x17", "storno:0:Neu:40000"});
    QCOMPARE(offen(), QStringList{"12|Neu|Chef|17|3|3x|8,70|Nein"});
    QCOMPARE(Meldung::texte().size(), 1);
    QVERIFY(erstes(Meldung::texte()).startsWith(QLatin1String("Fehlernummer 6")));
}

// The single-piece cancellation on table 12 removes that open line. As a result, idDerZeile(0)
// below points at table 5's 110 line, and the pad answers 1 there.
void TstSenden::stornosVerschieben()
{
    Testinstallation inst;
    ausfuehren({"12:17", "senden", "storno:0:Alt"});
    Programmzustand::AktuellerTisch = QStringLiteral("5");
    ZeileBuchen(QStringLiteral("2x110"));
    NeueZeilenSenden(QStringLiteral("Gastraum"), QStringLiteral("5"), QStringLiteral("Chef"));
    ZeileStornieren(idDerZeile(0), QStringLiteral("Alt"), [] { return QStringLiteral("1"); });
    // The clock moves past midnight before the move, to check which of the time and the date
    // follow the clock.
    Testinstallation::uhr(QStringLiteral("2026-12-15 00:30:00"));
    // Only the table's own: table 12's cancellation waits for its own note.
    QCOMPARE(StornosVerschieben(QStringLiteral("Gastraum"), QStringLiteral("5")), Ergebnis::Gebucht);
    QCOMPARE(storniert(), QStringList{"12|Chef|17|-1|-1x|2,90"});
    QCOMPARE(storniert(QStringLiteral("Stornos")), QStringList{"5|Chef|110|-1|-1x|15,90"});
    // The time of the move; the business date of the booking stays.
    QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT DISTINCT Zeit, Datum FROM Stornos")), QStringList{"00:30|2026-12-14"});
    QCOMPARE(StornosVerschieben(QStringLiteral("Gastraum"), QStringLiteral("12")), Ergebnis::Gebucht);
    // Stornos keeps ID order, so table 5's row, moved first, comes before table 12's.
    QCOMPARE(storniert(QStringLiteral("Stornos")),
             (QStringList{"5|Chef|110|-1|-1x|15,90", "12|Chef|17|-1|-1x|2,90"}));
}

// A print job for table 12 lists the first cancellation's ID in Zeilen. The second cancellation
// then gets its own -1 row instead of making that one -2. After the move, one of the two rows is
// left in StornosTemporaer.
void TstSenden::stornoUnterwegs()
{
    // A cancellation whose note is on its way is not merged into: its note says "-1x".
    Testinstallation inst;
    ausfuehren({"12:2x17", "senden", "storno:0:Alt:1"});
    const qint64 unterwegs = Datenbank::instanz().wert(QStringLiteral("SELECT ID FROM StornosTemporaer")).toLongLong();
    Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, "
                                                   "Kennung, Art, Zeilen, Stufe) VALUES (3, 'Kasse', 'Storno-Theke', "
                                                   "'Gastraum', '12', 'pelde-1', 'Storno', ?, 1)"),
                                    {QString::number(unterwegs)});
    ausfuehren({"storno:0:Alt"});
    QCOMPARE(storniert(), (QStringList{"12|Chef|17|-1|-1x|2,90", "12|Chef|17|-1|-1x|2,90"}));
    QCOMPARE(StornosVerschieben(QStringLiteral("Gastraum"), QStringLiteral("12")), Ergebnis::Gebucht);
    QCOMPARE(storniert(), QStringList{"12|Chef|17|-1|-1x|2,90"});
}

// Each query returns std::optional<bool> and is compared against an engaged value. New lines count
// only for the waiter who booked them, and after sending, only ZeilenVorhanden still sees them.
void TstSenden::abfragen()
{
    Testinstallation inst;
    ausfuehren({"12:17", "5:110"});
    const QString g = QStringLiteral("Gastraum");
    QCOMPARE(NeueZeilenVorhanden(g, QStringLiteral("12"), QStringLiteral("Chef")), std::optional<bool>(true));
    QCOMPARE(NeueZeilenVorhanden(g, QStringLiteral("12"), QStringLiteral("Anna")), std::optional<bool>(false));
    NeueZeilenSenden(g, QStringLiteral("12"), QStringLiteral("Chef"));
    QCOMPARE(NeueZeilenVorhanden(g, QStringLiteral("12"), QStringLiteral("Chef")), std::optional<bool>(false));
    QCOMPARE(ZeilenVorhanden(g, QStringLiteral("12"), QStringLiteral("Chef")), std::optional<bool>(true));
    QCOMPARE(ZeilenVorhanden(QStringLiteral("Biergarten"), QStringLiteral("12"), QStringLiteral("Chef")),
             std::optional<bool>(false));
    // 110 allows extras, while 113, the PLU 998 and an empty PLU all answer false.
    QCOMPARE(ExtraErlaubt(QStringLiteral("110")), std::optional<bool>(true));
    QCOMPARE(ExtraErlaubt(QStringLiteral("113")), std::optional<bool>(false));
    QCOMPARE(ExtraErlaubt(QStringLiteral("998")), std::optional<bool>(false));
    QCOMPARE(ExtraErlaubt(QString()), std::optional<bool>(false));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstSenden)
#include "tst_senden.moc"

/*
 * Drives the Umbuchung functions directly: moving whole tables, moving one line, and moving a dish
 * together with its extra lines. Each test works on a test installation at table 7, with lines
 * built and read back as text through Zeilen. The Pad helper stands in for the number-pad question
 * and counts how often it was asked. The tests also check the limits on quantity and amount, what
 * happens to a move that fails part way, how the "Zahlen" table keeps track of where a line came
 * from, and adding the VonTisch column to an older database.
 */
#include "checkout/Umbuchung.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Schema.h"
#include "Listen.h"
#include "order/mdlDatenbanken.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zeilen.h"

#include <QtTest>

using Umbuchung::Art;
using Zeilen::liste;

// Lets Umbuchung::Art be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Umbuchung::Art)

namespace {

const QString Gastraum = QStringLiteral("Gastraum");
const QString Biergarten = QStringLiteral("Biergarten");

// The number pad: answers from a list, and how often it was shown.
struct Pad {
    // Answers are taken in order, one per question.
    QStringList antworten;
    int gezeigt = 0;
    // The returned callable captures this. The Pad must therefore outlive every call of it, which
    // holds here because each Pad is a local that lives through the call it is passed to. With no
    // answers left, every further question is answered "Abbrechen", so a Pad built empty cancels
    // any question that is actually asked.
    Umbuchung::Anzahlfrage frage()
    {
        return [this] {
            ++gezeigt;
            return antworten.isEmpty() ? QStringLiteral("Abbrechen") : antworten.takeFirst();
        };
    }
};

} // namespace

class TestUmbuchung : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

private Q_SLOTS:
    void init()
    {
        // Every test starts from a fresh installation, and cleanup drops it. Lines made in one
        // slot or data row never leak into the next.
        m_inst = Testdaten::installationAmTisch(QStringLiteral("7"));
    }
    void cleanup() { m_inst.reset(); }

    // Whole tables: merging into equal sent lines, never into a line with extras, "Neu" untouched.
    void alles_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("zielStation");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("quelleDanach");
        QTest::addColumn<QString>("zielDanach");

        // Equal PLU and equal price merge. Here the quantities 2 + 1 give 17 3, and 3 × 2,90 =
        // 8,70.
        QTest::newRow("gleiche Zeilen werden eine") << Art::Kasse << Gastraum
            << "17 2 2,90;17 1 2,90" << "" << "" << "17 3 2,90 = 8,70";
        QTest::newRow("zwei Preise bleiben zwei") << Art::Kasse << Gastraum
            << "17 2 2,90;17 1 3,00" << "" << "" << "17 2 2,90 = 5,80;17 1 3,00 = 3,00";
        // The N line stays on the source table. On the target the N line takes nothing in, so the
        // sent 17 2 arrives beside it.
        QTest::newRow("Neu bleibt und nimmt nichts auf") << Art::Kasse << Gastraum
            << "17 1 2,90 N;17 2 2,90" << "17 1 2,90 N" << "17 1 2,90 N = 2,90"
            << "17 1 2,90 N = 2,90;17 2 2,90 = 5,80";
        QTest::newRow("nie in eine Zeile mit Extras") << Art::Kasse << Gastraum
            << "110 1 15,90" << "110 1 15,90 E;+155 1 ,80" << ""
            << "110 1 15,90 E = 15,90;+155 1 ,80 = 0,80;110 1 15,90 = 15,90";
        // A dish with extras merges into a target dish without extras: 1 + 2 = 3 × 15,90 = 47,70.
        // Its extra line follows on its own.
        QTest::newRow("Zeile mit Extras in Zeile ohne") << Art::Kasse << Gastraum
            << "110 1 15,90 E;+155 1 ,80" << "110 2 15,90" << ""
            << "110 3 15,90 = 47,70;+155 1 ,80 = 0,80";
        // Prices are compared as amounts, so "0,80" and ",80" are equal: 1 + 2 = 3 × 0,80 = 2,40.
        QTest::newRow("Preis als Betrag verglichen") << Art::Kasse << Gastraum
            << "155 1 0,80" << "155 2 ,80" << "" << "155 3 ,80 = 2,40";
        // With Kasse, the extra line's empty PLU matches no target line, so the whole group
        // arrives beside the 155 line.
        QTest::newRow("Kasse: Extra-Zeile trifft keine Nummer") << Art::Kasse << Gastraum
            << "111 1 13,90 E;+155 1 ,80" << "155 1 ,80" << ""
            << "155 1 ,80 = 0,80;111 1 13,90 E = 13,90;+155 1 ,80 = 0,80";
        // With Umbuchen, the extra line is matched by PLU_ID and merges into the target's 155 line
        // (1 + 1 = 2, 1,60). The dish then arrives without it.
        QTest::newRow("Umbuchen: Extra-Zeile nach PLU_ID") << Art::Umbuchen << Gastraum
            << "111 1 13,90 E;+155 1 ,80" << "155 1 ,80" << ""
            << "155 2 ,80 = 1,60;111 1 13,90 E = 13,90";
        QTest::newRow("Umbuchen auf andere Station") << Art::Umbuchen << Biergarten
            << "17 2 2,90;30 1 2,40" << "17 1 2,90" << "" << "17 3 2,90 = 8,70;30 1 2,40 = 2,40";
    }
    void alles()
    {
        QFETCH(Art, art);
        QFETCH(QString, zielStation);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QString, quelleDanach);
        QFETCH(QString, zielDanach);
        // Table 8 is used on Gastraum and table 21 on Biergarten.
        const QString zielTisch = zielStation == Gastraum ? QStringLiteral("8") : QStringLiteral("21");
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste(quelle));
        Zeilen::anlegen(zielStation, zielTisch, liste(ziel));

        Umbuchung::AllesUmbuchen(art, Gastraum, zielStation, QStringLiteral("7"), zielTisch);

        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), liste(quelleDanach));
        QCOMPARE(Zeilen::lesen(zielStation, zielTisch), liste(zielDanach));
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // There and back again: same quantities per article and price, group kept together.
    void allesHinUndZurueck()
    {
        // The IDs of the created lines are kept, so the round trip can be checked against them at
        // the end.
        const QList<qint64> ids = Zeilen::anlegen(Gastraum, QStringLiteral("7"),
                                                  liste("17 2 2,90;110 1 15,90 E;+155 1 ,80;17 1 2,90"));
        // To "Zahlen" and back again. On the way the two 17 lines merge, 2 + 1 = 3.
        Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), Umbuchung::Zahlen);
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), QStringList());
        Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, Umbuchung::Zahlen, QStringLiteral("7"));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")),
                 liste("17 3 2,90 = 8,70;110 1 15,90 E = 15,90;+155 1 ,80 = 0,80"));
        // The extra line still belongs to its dish.
        const Datensatz ds = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT COUNT(DISTINCT RegID) FROM OffeneTische WHERE PLU_ID IN ('110','155')"));
        QCOMPARE(ds.wert(0, 0).toInt(), 1);
        // The smallest ID left on the table is none of the IDs created above, so the round trip
        // did not keep every original row.
        QVERIFY(!ids.contains(Datenbank::instanz().wert(QStringLiteral("SELECT MIN(ID) FROM OffeneTische")).toLongLong()));
    }

    // A move onto its own source changes nothing.
    void nieAufSichSelbst()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("17 2 2,90;17 1 2,90;110 3 15,90 E;+155 3 ,80"));
        const QStringList vorher = Zeilen::lesen(Gastraum, QStringLiteral("7"));
        // Scripted with one answer, although none of the three calls may ask: the check on gezeigt
        // shows that the refusal comes before the pad.
        Pad pad{{QStringLiteral("1")}};
        QVERIFY(!Umbuchung::AllesUmbuchen(Art::Umbuchen, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("7")));
        QVERIFY(!Umbuchung::NurGerichtUmbuchen(Art::Umbuchen, Gastraum, Gastraum, QStringLiteral("7"),
                                               QStringLiteral("7"), QStringLiteral("17"), QStringLiteral("2,90"),
                                               pad.frage()));
        // The RegID of the 110 line identifies the dish group for the group move.
        const qint64 reg = Datenbank::instanz().wert(QStringLiteral("SELECT RegID FROM OffeneTische WHERE PLU = '110'")).toLongLong();
        QVERIFY(!Umbuchung::NurGerichtUmbuchenExtraNichtGleich(Gastraum, Gastraum, QStringLiteral("7"),
                                                               QStringLiteral("7"), reg, pad.frage()));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), vorher);
        QCOMPARE(pad.gezeigt, 0);
    }

    // One line, whole or in part, with the quantity asked on the number pad.
    void einzeln_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("plu");
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<QString>("quelleDanach");
        QTest::addColumn<QString>("zielDanach");
        QTest::addColumn<int>("padGezeigt");
        QTest::addColumn<QString>("meldung");

        const QStringList keine;
        // A line with quantity 1 moves whole without asking.
        QTest::newRow("Menge 1 ohne Pad") << Art::Kasse << "17 1 2,90" << "" << "17" << "2,90" << keine
            << "" << "17 1 2,90 = 2,90" << 0 << "";
        // 5 − 2 leaves 17 3 = 8,70 on the source, and the target gets 17 2 = 5,80.
        QTest::newRow("Teil abspalten") << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
            << QStringList{"2"} << "17 3 2,90 = 8,70" << "17 2 2,90 = 5,80" << 1 << "";
        QTest::newRow("Teil in gleiche Zeile") << Art::Kasse << "17 2 2,90" << "17 3 2,90" << "17" << "2,90"
            << QStringList{"2"} << "" << "17 5 2,90 = 14,50" << 1 << "";
        // Answering the full quantity has the same effect as a quantity-1 line: the line leaves
        // the source entirely.
        QTest::newRow("alles wie Menge 1") << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
            << QStringList{"5"} << "" << "17 5 2,90 = 14,50" << 1 << "";
        // Unlike a whole-table move, a single line does merge into a target line that has extras:
        // 1 + 1 = 2 × 15,90 = 31,80.
        QTest::newRow("auch in Zeile mit Extras") << Art::Kasse << "110 2 15,90" << "110 1 15,90 E" << "110"
            << "15,90" << QStringList{"1"} << "110 1 15,90 = 15,90" << "110 2 15,90 E = 31,80" << 1 << "";
        // "OkLeer" is not taken as an answer. The pad is asked again, so it is shown twice, and 3
        // moves (5 − 3 = 2 remain).
        QTest::newRow("OkLeer fragt noch einmal") << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
            << QStringList{"OkLeer", "3"} << "17 2 2,90 = 5,80" << "17 3 2,90 = 8,70" << 2 << "";
        QTest::newRow("Preis mit Null vor dem Komma") << Art::Kasse << "155 1 ,80" << "" << "155" << "0,80"
            << keine << "" << "155 1 ,80 = 0,80" << 0 << "";
        // Zero, more than the line holds, negative or cancelled: nothing moves and nothing is
        // said, although the pad was shown once.
        for (const char *antwort : {"0", "6", "-1", "Abbrechen"})
            QTest::addRow("Antwort %s: nichts", antwort) << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
                << QStringList{QString::fromLatin1(antwort)} << "17 5 2,90 = 14,50" << "" << 1 << "";
        // Empty text, a word or a decimal fraction are not quantities. Each brings the quantity
        // message and moves nothing.
        for (const char *antwort : {"", "zwei", "2,5"})
            QTest::addRow("keine Zahl '%s'", antwort) << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
                << QStringList{QString::fromLatin1(antwort)} << "17 5 2,90 = 14,50" << "" << 1
                << "Bitte geben Sie eine richtige Anzahl ein.";
        // 40000 gives the overflow message, even though it is also above the line's quantity of 5.
        QTest::newRow("Überlauf") << Art::Kasse << "17 5 2,90" << "" << "17" << "2,90"
            << QStringList{"40000"} << "17 5 2,90 = 14,50" << "" << 1 << "Fehlernummer 6\nÜberlauf";
        // With Kasse, a lookup by empty PLU does not find the extra line.
        QTest::newRow("Kasse: Extra-Zeile nicht gefunden") << Art::Kasse << "110 1 15,90 E;+155 1 ,80" << ""
            << "" << ",80" << keine << "110 1 15,90 E = 15,90;+155 1 ,80 = 0,80" << "" << 0
            << "Gericht nicht gefunden oder Tisch ist Leer";
        // With Umbuchen, the N line does not count as a line of the table, so the table is
        // reported empty.
        QTest::newRow("Umbuchen: Neu nicht gefunden") << Art::Umbuchen << "17 1 2,90 N" << "" << "17" << "2,90"
            << keine << "17 1 2,90 N = 2,90" << "" << 0 << "Tisch ist Leer";
        QTest::newRow("Umbuchen: leerer Tisch") << Art::Umbuchen << "" << "" << "" << "" << keine << "" << "" << 0
            << "Tisch ist Leer";
    }
    void einzeln()
    {
        QFETCH(Art, art);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QString, plu);
        QFETCH(QString, preis);
        QFETCH(QStringList, antworten);
        QFETCH(QString, quelleDanach);
        QFETCH(QString, zielDanach);
        QFETCH(int, padGezeigt);
        QFETCH(QString, meldung);
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste(quelle));
        Zeilen::anlegen(Gastraum, QStringLiteral("8"), liste(ziel));
        // The Pad must live until NurGerichtUmbuchen returns, because the callable refers to it.
        Pad pad{antworten};

        Umbuchung::NurGerichtUmbuchen(art, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8"), plu, preis,
                                      pad.frage());

        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), liste(quelleDanach));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("8")), liste(zielDanach));
        QCOMPARE(pad.gezeigt, padGezeigt);
        QCOMPARE(Meldung::texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    }

    // The pad is open before the lock: a line another till changed meanwhile is not moved by an old
    // quantity.
    void einzelnGeaendertWaehrendDerFrage()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), QStringLiteral("17 5 2,90"));
        // The callable runs while the pad is open. It lowers the line to quantity 1 before
        // answering 2, so the answer is checked against the line as it is after the answer, not as
        // it was before the question.
        Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8"),
                                      QStringLiteral("17"), QStringLiteral("2,90"), [] {
                                          Datenbank::instanz().ausfuehren(QStringLiteral(
                                              "UPDATE OffeneTische SET Menge = 1, Menge_Text = '1x', GPREIS = '2,90'"));
                                          return QStringLiteral("2");
                                      });
        // The old answer 2 exceeds the current quantity 1, so the line stays as the update left it
        // and table 8 gets nothing.
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), liste("17 1 2,90 = 2,90"));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("8")), QStringList());
    }

    // A whole line without an equal target line keeps its row; a transfer takes the target's station.
    void einzelnBehaeltZeile()
    {
        const qint64 id = Zeilen::anlegen(Gastraum, QStringLiteral("7"), QStringLiteral("17 1 2,90"));
        Pad pad;
        Umbuchung::NurGerichtUmbuchen(Art::Umbuchen, Gastraum, Biergarten, QStringLiteral("7"), QStringLiteral("21"),
                                      QStringLiteral("17"), QStringLiteral("2,90"), pad.frage());
        // The same row, found by its ID, now carries the target's station and table, so the line
        // was moved rather than copied.
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT Station, Tisch FROM OffeneTische WHERE ID = ?"), {id});
        QCOMPARE(ds.anzahl(), 1);
        QCOMPARE(ds.text(QStringLiteral("Station")), Biergarten);
        QCOMPARE(ds.text(QStringLiteral("Tisch")), QStringLiteral("21"));
    }

    // The checkout's single-line move keeps to the current station, on both sides.
    void einzelnNurEigeneStation()
    {
        // Biergarten has a line on "Zahlen" and one on table 7, both equal to the Gastraum line.
        // Neither may be touched by a Gastraum move.
        Zeilen::anlegen(Biergarten, Umbuchung::Zahlen, QStringLiteral("17 1 2,90"));
        Zeilen::anlegen(Biergarten, QStringLiteral("7"), QStringLiteral("17 1 2,90"));
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), QStringLiteral("17 1 2,90"));
        Pad pad;
        // Gastraum's "Zahlen" is empty, so nothing is found, even though Biergarten's "Zahlen"
        // holds a matching 17 line.
        Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, Umbuchung::Zahlen, QStringLiteral("7"),
                                      QStringLiteral("17"), QStringLiteral("2,90"), pad.frage());
        QCOMPARE(Meldung::texte(), QStringList{QStringLiteral("Gericht nicht gefunden oder Tisch ist Leer")});
        Meldung::protokollLeeren();
        // Here the 17 line reaches Gastraum's "Zahlen". The two Biergarten lines below show that
        // it merged into neither of them.
        Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), Umbuchung::Zahlen,
                                      QStringLiteral("17"), QStringLiteral("2,90"), pad.frage());
        QCOMPARE(Zeilen::lesen(Gastraum, Umbuchung::Zahlen), liste("17 1 2,90 = 2,90"));
        QCOMPARE(Zeilen::lesen(Biergarten, Umbuchung::Zahlen), liste("17 1 2,90 = 2,90"));
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("7")), liste("17 1 2,90 = 2,90"));
    }

    // A dish with its extras: whole without the pad, split, or re-created on the target.
    void gruppe_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QStringList>("antworten");
        QTest::addColumn<QString>("quelleDanach");
        QTest::addColumn<QString>("zielDanach");
        QTest::addColumn<QStringList>("zielGerichte");
        QTest::addColumn<bool>("gleicheIds");

        // A group with quantity 1 moves whole without the pad, and its rows keep their IDs.
        QTest::newRow("Menge 1 ganz, gleiche IDs") << "110 1 15,90 E;+155 1 ,80;+152 1 1,20" << QStringList()
            << "" << "110 1 15,90 E = 15,90;+155 1 ,80 = 0,80;+152 1 1,20 = 1,20"
            << QStringList{"Artikel 110", "+ 1x Extra 155", "+ 1x Extra 152"} << true;
        QTest::newRow("3, Antwort 1") << "110 3 15,90 E;+155 3 ,80;+152 3 1,20" << QStringList{"1"}
            << "110 2 15,90 E = 31,80;+155 2 ,80 = 1,60;+152 2 1,20 = 2,40"
            << "110 1 15,90 E = 15,90;+155 1 ,80 = 0,80;+152 1 1,20 = 1,20"
            << QStringList{"Artikel 110", "+ 1x Extra 155", "+ 1x Extra 152"} << false;
        // 12 − 5 leaves 7 × 15,90 = 111,30 and 7 × 0,80 = 5,60. The target gets 5 × 15,90 = 79,50
        // and 5 × 0,80 = 4,00, and its extra line is renamed "+ 5x".
        QTest::newRow("12, Antwort 5") << "110 12 15,90 E;+155 12 ,80" << QStringList{"5"}
            << "110 7 15,90 E = 111,30;+155 7 ,80 = 5,60" << "110 5 15,90 E = 79,50;+155 5 ,80 = 4,00"
            << QStringList{"Artikel 110", "+ 5x Extra 155"} << false;
        // Answering the full quantity 3 moves everything, but the rows are created anew on the
        // target rather than kept (gleicheIds false).
        QTest::newRow("3, Antwort 3: neu angelegt") << "110 3 15,90 E;+155 3 ,80" << QStringList{"3"}
            << "" << "110 3 15,90 E = 47,70;+155 3 ,80 = 2,40" << QStringList{"Artikel 110", "+ 3x Extra 155"}
            << false;
        // 0, more than the 3 the group holds, or a cancel: both tables stay as they were.
        for (const char *antwort : {"0", "4", "Abbrechen"})
            QTest::addRow("3, Antwort %s: nichts", antwort) << "110 3 15,90 E;+155 3 ,80"
                << QStringList{QString::fromLatin1(antwort)} << "110 3 15,90 E = 47,70;+155 3 ,80 = 2,40" << ""
                << QStringList() << false;
        // The extra line holds only 1 while the dish holds 3. Moving 1 would leave the extra at 0
        // beside a dish of 2, so nothing moves.
        QTest::newRow("Teilung ließe eine Zeile auf null") << "110 3 15,90 E;+155 1 ,80" << QStringList{"1"}
            << "110 3 15,90 E = 47,70;+155 1 ,80 = 0,80" << "" << QStringList() << false;
    }
    void gruppe()
    {
        QFETCH(QString, quelle);
        QFETCH(QStringList, antworten);
        QFETCH(QString, quelleDanach);
        QFETCH(QString, zielDanach);
        QFETCH(QStringList, zielGerichte);
        QFETCH(bool, gleicheIds);
        // An equal dish on the target: the group move never merges.
        Zeilen::anlegen(Biergarten, QStringLiteral("21"), QStringLiteral("110 1 15,90"));
        // The first created ID belongs to the dish line. The target query below finds the group
        // under RegID equal to that ID.
        const QList<qint64> ids = Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste(quelle));
        Pad pad{antworten};

        Umbuchung::NurGerichtUmbuchenExtraNichtGleich(Gastraum, Biergarten, QStringLiteral("7"), QStringLiteral("21"),
                                                      erstes(ids), pad.frage());

        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), liste(quelleDanach));
        // The plain 110 line made first on table 21 stays alone and first. The group arrives after
        // it.
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")), QStringList{"110 1 15,90 = 15,90"} + liste(zielDanach));
        const Datensatz ziel = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, RegID, Gericht, Menge_Text, PLU FROM OffeneTische WHERE Tisch = '21' AND RegID = ? ORDER BY ID"),
            {erstes(ids)});
        QStringList gerichte;
        QList<qint64> zielIds;
        for (int i = 0; i < ziel.anzahl(); ++i) {
            gerichte << ziel.wert(i, QStringLiteral("Gericht")).toString();
            zielIds << ziel.wert(i, QStringLiteral("ID")).toLongLong();
            // Extra lines keep their empty quantity text; the article line gets the new one.
            const bool extraZeile = ziel.wert(i, QStringLiteral("PLU")).toString().isEmpty();
            // On extra lines the quantity text stays empty; only the article line carries one.
            QCOMPARE(ziel.wert(i, QStringLiteral("Menge_Text")).toString().isEmpty(), extraZeile);
        }
        QCOMPARE(gerichte, zielGerichte);
        if (gleicheIds)
            QCOMPARE(zielIds, ids);
        // When the group was split, the source's extra line is renamed after the dish's remaining
        // quantity. For example, 12 with answer 5 leaves "+ 7x ".
        if (!quelleDanach.isEmpty() && !zielDanach.isEmpty()) {
            const Datensatz rest = Datenbank::instanz().abfrage(
                QStringLiteral("SELECT Gericht FROM OffeneTische WHERE Tisch = '7' AND IFNULL(PLU, '') = ''"));
            QVERIFY(rest.wert(0, 0).toString().startsWith(QStringLiteral("+ %1x ").arg(
                Datenbank::instanz().wert(QStringLiteral("SELECT Menge FROM OffeneTische WHERE Tisch = '7' AND PLU = '110'")).toInt())));
        }
    }

    // A dish split over two tables by a transfer keeps one RegID on both: every group operation
    // acts only on the part of the table it is done on.
    void gruppeAufZweiTischen_data()
    {
        QTest::addColumn<QString>("tisch");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("tisch7");
        QTest::addColumn<QString>("tisch8");
        QTest::addColumn<QString>("tisch9");

        const QString teil7 = QStringLiteral("110 2 15,90 E = 31,80;+150 2 2,50 = 5,00");
        const QString teil8 = QStringLiteral("110 1 15,90 E = 15,90;+150 1 2,50 = 2,50");
        QTest::newRow("Storno auf 7") << "7" << "Storno" << "" << teil8 << "";
        QTest::newRow("Storno auf 8") << "8" << "Storno" << teil7 << "" << "";
        QTest::newRow("Umbuchen von 7") << "7" << "Umbuchen" << "" << teil8 << teil7;
        QTest::newRow("Umbuchen von 8") << "8" << "Umbuchen" << teil7 << "" << teil8;
    }
    void gruppeAufZweiTischen()
    {
        QFETCH(QString, tisch);
        QFETCH(QString, aktion);
        const QString sieben = QStringLiteral("7"), acht = QStringLiteral("8"), neun = QStringLiteral("9");
        // The dish's ID serves as the group's RegID for both calls below.
        const qint64 gruppe = Zeilen::anlegen(Gastraum, sieben, liste("110 3 15,90 E;+150 3 2,50")).first();
        Pad teilen{{QStringLiteral("1")}};
        // Moving 1 of 3 to table 8 leaves 2 on 7 and 1 on 8. The dish and the extra line sit on
        // both tables, all four rows under one RegID.
        QVERIFY(Umbuchung::NurGerichtUmbuchenExtraNichtGleich(Gastraum, Gastraum, sieben, acht, gruppe, teilen.frage()));
        QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT COUNT(*) FROM OffeneTische WHERE RegID = ?"), {gruppe}).toInt(), 4);

        // GruppeStornieren takes no table argument. It acts on the table named by
        // Programmzustand::AktuellerTisch, so this must be set first.
        Programmzustand::AktuellerTisch = tisch;
        if (aktion == QLatin1String("Storno")) {
            QCOMPARE(mdlDatenbanken::GruppeStornieren(gruppe), mdlDatenbanken::Ergebnis::Gebucht);
        } else {
            // From table 7 the answer 2 moves its whole part of two. Table 8's part has quantity
            // 1, so it moves whole without the pad and the answer stays unused.
            Pad ganz{{QStringLiteral("2")}};
            QVERIFY(Umbuchung::NurGerichtUmbuchenExtraNichtGleich(Gastraum, Gastraum, tisch, neun, gruppe, ganz.frage()));
        }

        QTEST(Zeilen::lesen(Gastraum, sieben).join(QLatin1Char(';')), "tisch7");
        QTEST(Zeilen::lesen(Gastraum, acht).join(QLatin1Char(';')), "tisch8");
        QTEST(Zeilen::lesen(Gastraum, neun).join(QLatin1Char(';')), "tisch9");
        // The cancellation note of the table lists its own part, nothing of the other table.
        const QString stornos = Testdaten::zeilen(QStringLiteral("SELECT Tisch, Menge FROM StornosTemporaer ORDER BY ID")).join(QLatin1Char(';'));
        // A cancellation writes one line per row of the group on its own table: the dish and the
        // extra at −2 on table 7, or at −1 on table 8.
        if (aktion == QLatin1String("Storno"))
            QCOMPARE(stornos, tisch == sieben ? QStringLiteral("7|-2;7|-2") : QStringLiteral("8|-1;8|-1"));
        else
            QCOMPARE(stornos, QString());
    }

    // An answer of digits too large for a quantity: the overflow message, nothing moved.
    void gruppeUeberlauf()
    {
        const QList<qint64> ids = Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("110 3 15,90 E;+155 3 ,80"));
        // Twenty digits go beyond any quantity. The same message as the single-line "Überlauf" row
        // appears, and nothing moves.
        Pad pad{{QStringLiteral("99999999999999999999")}};
        Umbuchung::NurGerichtUmbuchenExtraNichtGleich(Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8"),
                                                      erstes(ids), pad.frage());
        QCOMPARE(Meldung::texte(), QStringList{QStringLiteral("Fehlernummer 6\nÜberlauf")});
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("8")), QStringList());
    }

    // A failure in the middle of a whole-table move leaves both tables as they were.
    void allesOderNichts()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("17 2 2,90;30 1 2,40"));
        // The target's 30 line has a different price (2,90), so the source's 30 line would be
        // inserted rather than merged. That insert is what the trigger aborts.
        Zeilen::anlegen(Gastraum, QStringLiteral("8"), liste("30 5 2,90"));
        // The second line's copy fails after the first line has moved.
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "CREATE TEMP TRIGGER kaputt BEFORE INSERT ON OffeneTische WHEN NEW.PLU = '30' "
            "BEGIN SELECT RAISE(ABORT, 'kaputt'); END"));
        const QStringList vorher = Zeilen::lesen(Gastraum, QStringLiteral("7"));
        // The move returns false, and the 17 line, already moved, is restored on both tables.
        QVERIFY(!Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8")));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), vorher);
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("8")), QStringList{"30 5 2,90 = 14,50"});
        QCOMPARE(Meldung::texte().size(), 1);
        // The database's error text appears after a line break in the single message.
        QVERIFY(erstes(Meldung::texte()).endsWith(QStringLiteral("\nkaputt")));
    }

    // A line whose price is no amount stays on the table and is named; the good lines go onto the
    // bill. Elsewhere it moves as a line of its own, never merged.
    void preisKeinBetrag()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("17 2 2,90;30 1 2,40"));
        // Only EPREIS is spoiled; GPREIS stays 5,80, as the line read back shows.
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET EPREIS = 'abc' WHERE PLU = '17'"));
        // The move still counts as done: the 30 line reaches the bill, and the spoiled line stays
        // and is named in one message.
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), Umbuchung::Zahlen));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), QStringList{"17 2 abc = 5,80"});
        QCOMPARE(Zeilen::lesen(Gastraum, Umbuchung::Zahlen), QStringList{"30 1 2,40 = 2,40"});
        QCOMPARE(Meldung::texte(),
                 QStringList{"Der Preis dieser Position ist kein Betrag: \"Artikel 17\" (abc).\n"
                             "Sie bleibt auf dem Tisch und wird nicht abgerechnet."});

        Meldung::protokollLeeren();
        Zeilen::anlegen(Gastraum, QStringLiteral("8"), liste("17 1 2,90"));
        // Table 8's line gets EPREIS 0,00 while keeping GPREIS 2,90, as the result below shows.
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET EPREIS = '0,00' WHERE Tisch = '8'"));
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Umbuchen, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8")));
        // The Umbuchen move returns true and gives no message. The "abc" line arrives as a line of
        // its own and is merged into nothing.
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("8")), (QStringList{"17 1 0,00 = 2,90", "17 2 abc = 5,80"}));
        QVERIFY(Meldung::texte().isEmpty());
    }

    // No move merges a line beyond what one cancellation takes back or beyond the largest amount:
    // the line arrives beside it. Up to both limits it merges.
    void grenzen_data()
    {
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("danach");
        for (const bool ganz : {true, false}) {
            const char *art = ganz ? "ganzer Tisch" : "eine Zeile";
            // 20000 + 20000 = 40000 would exceed the quantity limit, so both lines stay separate.
            QTest::addRow("Menge über der Grenze, %s", art)
                << ganz << "17 20000 2,90" << "17 20000 2,90"
                << QStringList{"17 20000 2,90 = 58000,00", "17 20000 2,90 = 58000,00"};
            // 12767 + 20000 = 32767 is still accepted: one line of 32767 × 2,90 = 95024,30.
            QTest::addRow("Menge an der Grenze, %s", art)
                << ganz << "17 12767 2,90" << "17 20000 2,90" << QStringList{"17 32767 2,90 = 95024,30"};
            // 10001 × 99999,99 = 1000099899,99 would pass 999999999,99, so the lines stay apart.
            // Each is priced for its own quantity.
            QTest::addRow("Betrag über der Grenze, %s", art)
                << ganz << "17 5001 99999,99" << "17 5000 99999,99"
                << QStringList{"17 5000 99999,99 = 499999950,00", "17 5001 99999,99 = 500099949,99"};
            // 10000 × 99999,99 = 999999900,00 stays within the largest amount, so the two lines
            // merge.
            QTest::addRow("Betrag an der Grenze, %s", art)
                << ganz << "17 5000 99999,99" << "17 5000 99999,99" << QStringList{"17 10000 99999,99 = 999999900,00"};
        }
    }
    void grenzen()
    {
        QFETCH(bool, ganz);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(QStringList, danach);
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste(quelle));
        Zeilen::anlegen(Gastraum, QStringLiteral("8"), liste(ziel));
        // The quantity field of the source text is scripted as the pad's answer, so the
        // single-line move also takes the whole line.
        const QString menge = quelle.split(QLatin1Char(' ')).at(1);
        Pad pad{{menge}};
        const QString preis = quelle.split(QLatin1Char(' ')).at(2);
        if (ganz)
            QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), QStringLiteral("8")));
        else
            QVERIFY(Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"),
                                                  QStringLiteral("8"), QStringLiteral("17"), preis, pad.frage()));
        QStringList ziellinien = Zeilen::lesen(Gastraum, QStringLiteral("8"));
        ziellinien.sort(); // a line moved whole keeps its place before the target's
        QCOMPARE(ziellinien, danach);
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), QStringList());
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // The bill reaches the largest amount and no further: a move beyond it is refused with the
    // overflow message and moves nothing.
    void rechnungGrenze_data()
    {
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<QString>("rest"); // the second line of the table
        QTest::addColumn<bool>("bewegt");
        // 999999900,00 on the bill plus 99,99 gives exactly 999999999,99, which is accepted.
        QTest::newRow("genau, ganzer Tisch") << true << "18 1 99,99" << true;
        QTest::newRow("ein Cent mehr, ganzer Tisch") << true << "18 1 100,00" << false;
        QTest::newRow("genau, eine Zeile") << false << "18 1 99,99" << true;
        QTest::newRow("ein Cent mehr, eine Zeile") << false << "18 1 100,00" << false;
    }
    void rechnungGrenze()
    {
        QFETCH(bool, ganz);
        QFETCH(QString, rest);
        QFETCH(bool, bewegt);
        const QString zahlen = Umbuchung::Zahlen;
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste(rest));
        // 10000 × 99999,99 = 999999900,00 already stands on the bill, 99,99 below the largest
        // amount.
        Zeilen::anlegen(Gastraum, zahlen, liste("17 10000 99999,99"));
        const QStringList vorher = Zeilen::lesen(Gastraum, QStringLiteral("7"));
        // Empty on purpose: the 18 line has quantity 1 and moves without asking.
        Pad pad;
        const bool ok = ganz ? Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), zahlen)
                             : Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), zahlen,
                                                             QStringLiteral("18"), rest.split(QLatin1Char(' ')).at(2),
                                                             pad.frage());
        QCOMPARE(ok, bewegt);
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), bewegt ? QStringList() : vorher);
        // On success the bill holds the new line beside the big one. A refused move leaves only
        // the big one.
        QCOMPARE(Zeilen::lesen(Gastraum, zahlen).size(), bewegt ? 2 : 1);
        if (bewegt) {
            QCOMPARE(Meldung::texte(), QStringList());
        } else {
            QCOMPARE(Meldung::texte(), QStringList{"Fehlernummer 6\nÜberlauf: Die Rechnung beträgt 1.000.000.000,00 €; "
                                                   "höchstens 999.999.999,99 € sind möglich."});
        }
    }

    // Lines on "Zahlen" keep the table they came from: a checkout sees and merges only its own.
    void zahlenJeTisch()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("12"), liste("17 3 2,90;110 1 15,90"));
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("17 1 2,90"));
        // Table 12's checkout that never ended.
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("12"), Umbuchung::Zahlen));
        // Table 7's 17 line does not merge into table 12's 17 line on "Zahlen", because the two
        // differ in VonTisch.
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("7"), Umbuchung::Zahlen));
        const auto vonTisch = [] {
            return Testdaten::zeilen(QStringLiteral("SELECT VonTisch, PLU, Menge FROM OffeneTische ORDER BY ID"));
        };
        // VonTisch records the origin of each line on "Zahlen", in the form origin|PLU|quantity.
        QCOMPARE(vonTisch(), (QStringList{"12|17|3", "12|110|1", "7|17|1"}));

        // TischZeilen gives a WHERE condition and its parameters for the lines of one table's
        // checkout. Table 7 sees only its quantity of 1, not table 12's 3 + 1.
        const Umbuchung::Auswahl a = Umbuchung::TischZeilen(Gastraum, Umbuchung::Zahlen, QStringLiteral("7"));
        QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT SUM(Menge) FROM OffeneTische WHERE ") + a.bedingung,
                                           a.parameter).toInt(), 1);

        // Back to table 7: only its own line; table 12's stay on the bill.
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, Umbuchung::Zahlen, QStringLiteral("7")));
        // Back on table 7, the line's VonTisch is cleared, and it reads as empty.
        QCOMPARE(vonTisch(), (QStringList{"12|17|3", "12|110|1", "|17|1"}));
        // Nothing of table 7 is left on "Zahlen", so a second move back returns false.
        QVERIFY(!Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, Umbuchung::Zahlen, QStringLiteral("7")));
    }

    // At start every line left on "Zahlen" goes back to its table, merged as "<<" merges; a line
    // of unknown origin stays where it is.
    void zahlenZurueckNachStart()
    {
        Zeilen::anlegen(Gastraum, QStringLiteral("12"), liste("17 3 2,90;110 1 15,90"));
        Zeilen::anlegen(Biergarten, QStringLiteral("21"), liste("30 2 2,40"));
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Gastraum, Gastraum, QStringLiteral("12"), Umbuchung::Zahlen));
        QVERIFY(Umbuchung::AllesUmbuchen(Art::Kasse, Biergarten, Biergarten, QStringLiteral("21"), Umbuchung::Zahlen));
        // Part of the beer went back to the table before the till died.
        Pad pad{{QStringLiteral("1")}};
        // One of table 12's three 17 lines goes back now, leaving 2 on "Zahlen" and 1 on table 12.
        QVERIFY(Umbuchung::NurGerichtUmbuchen(Art::Kasse, Gastraum, Gastraum, Umbuchung::Zahlen, QStringLiteral("12"),
                                              QStringLiteral("17"), QStringLiteral("2,90"), pad.frage()));
        // This line has no VonTisch, so its origin is unknown.
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "INSERT INTO OffeneTische (Station, Tisch, TischDetails, PLU, Menge, EPREIS, GPREIS) "
            "VALUES ('Gastraum', 'Zahlen', 'Alt', '99', 1, '1,00', '1,00')"));

        QVERIFY(Umbuchung::ZahlenZurueckbuchen());
        // The 2 returning from "Zahlen" merge with the 1 already on table 12, giving 17 3 = 8,70
        // again.
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("12")), (QStringList{"17 3 2,90 = 8,70", "110 1 15,90 = 15,90"}));
        QCOMPARE(Zeilen::lesen(Biergarten, QStringLiteral("21")), QStringList{"30 2 2,40 = 4,80"});
        // After the return, only the line of unknown origin is left on "Zahlen", and no line
        // anywhere still carries a VonTisch.
        QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT Tisch, PLU, IFNULL(VonTisch, '-') FROM OffeneTische "
                                                  "WHERE Tisch = 'Zahlen' OR VonTisch IS NOT NULL")),
                 QStringList{"Zahlen|99|-"});
        QVERIFY(Meldung::texte().isEmpty());
    }

    // An older database gets the column once; its lines stay as they are.
    void spalteNachtragen()
    {
        Datenbank &db = Datenbank::instanz();
        Zeilen::anlegen(Gastraum, QStringLiteral("7"), liste("17 1 2,90"));
        // Rebuilds OffeneTische from the listed 21 columns, without VonTisch.
        db.ausfuehren(QStringLiteral("CREATE TABLE alt AS SELECT ID, RegID, Kellner, Station, Tisch, TischDetails, "
                                     "Stationsdrucker, Bondrucker, IDWG, WG, PLU, PLU_ID, Menge, Menge_Text, Gericht, "
                                     "EPREIS, GPREIS, Extra, Kommentar, Datum, Zeit FROM OffeneTische"));
        db.ausfuehren(QStringLiteral("DROP TABLE OffeneTische"));
        db.ausfuehren(QStringLiteral("ALTER TABLE alt RENAME TO OffeneTische"));
        // A build before the schema's version number.
        db.ausfuehren(QStringLiteral("PRAGMA user_version = 0"));
        Schema::nachfuehren();
        // A second run must change nothing more: the column count below stays at 22.
        Schema::nachfuehren();
        QVERIFY(Umbuchung::ZahlenZurueckbuchen());
        const QStringList spalten = db.spalten(QStringLiteral("OffeneTische"));
        QCOMPARE(spalten.size(), 22);
        // The new column is appended after Zeit, and the existing line reads back unchanged.
        QCOMPARE(spalten.mid(20), (QStringList{"Zeit", "VonTisch"}));
        QCOMPARE(Zeilen::lesen(Gastraum, QStringLiteral("7")), QStringList{"17 1 2,90 = 2,90"});
    }
};

QTEST_MAIN(TestUmbuchung)
#include "tst_umbuchung.moc"

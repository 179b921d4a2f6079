/*
 * Checks the permission and table queries of modRechte against a fresh installation for each case,
 * where Chef is the signed-in waiter. The optional answers are true, false or empty, and the tests
 * count the entries in Meldung's log to see which calls reported an error. Rights and station
 * rights are read from the Kellner row, and table ownership is read from OffeneTische.
 */
#include "common/modRechte.h"
#include "Kasse.h"
#include "Listen.h"

#include <QTest>

using namespace modRechte;

// QTest columns can only hold registered types, so rechtPruefen_data needs this to carry
// std::optional<bool> answers.
Q_DECLARE_METATYPE(std::optional<bool>)

class TstRechte : public QObject
{
    Q_OBJECT

    static std::optional<bool> nein() { return false; }
    static std::optional<bool> ja() { return true; }
    // The Kellner row of the name, letter for letter; 0 for none.
    static qint64 zeile(const QString &name)
    {
        // COLLATE BINARY keeps "anna" from finding the row of "Anna".
        return Datenbank::instanz()
            .wert("SELECT ID FROM Kellner WHERE Mitarbeiter = ? COLLATE BINARY", {name})
            .toLongLong();
    }

private slots:
    // One fresh installation per case; Chef has every right but the three locks and every station.
    void rechtPruefen_data()
    {
        QTest::addColumn<QString>("mitarbeiter"); // his row is asked
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("vorher"); // SQL run first, "" for none
        QTest::addColumn<std::optional<bool>>("antwort");
        QTest::addColumn<int>("meldungen");

        QTest::newRow("Recht vorhanden") << "Chef" << "Stornieren" << "" << ja() << 0;
        QTest::newRow("Sperre nicht gesetzt") << "Chef" << "MENUSPERRE" << "" << nein() << 0;
        QTest::newRow("Recht ohne Wert ist nein")
            << "Chef" << "Stornieren" << "UPDATE Kellner SET Stornieren = NULL" << nein() << 0;
        QTest::newRow("ohne Zeile leer") << "Niemand" << "Stornieren" << "" << std::optional<bool>() << 0;
        QTest::newRow("Stationsrecht") << "Chef" << "Biergarten" << "" << ja() << 0;
        QTest::newRow("unbekannte Spalte: Meldung, leer") << "Chef" << "Gibtsnicht" << "" << std::optional<bool>() << 1;
        QTest::newRow("Spaltenname als SQL wird nicht ausgeführt")
            << "Chef" << "Stornieren FROM Kellner; DROP TABLE Kellner; --" << "" << std::optional<bool>() << 1;
    }

    void rechtPruefen()
    {
        QFETCH(QString, mitarbeiter);
        QFETCH(QString, schluessel);
        QFETCH(QString, vorher);
        QFETCH(std::optional<bool>, antwort);
        QFETCH(int, meldungen);
        Testinstallation inst;
        if (!vorher.isEmpty())
            Datenbank::instanz().ausfuehren(vorher);
        // Both checks are asked every row and must agree, so a station name such as Biergarten is
        // also answered by RechtPruefen.
        QCOMPARE(RechtPruefen(zeile(mitarbeiter), schluessel), antwort);
        QCOMPARE(StationsrechtPruefen(zeile(mitarbeiter), schluessel), antwort);
        // Each of the two calls logs its own error, so one failing key gives two entries, e.g.
        // "Gibtsnicht" gives 1 * 2 = 2.
        QCOMPARE(Meldung::protokoll().size(), meldungen * 2);
        if (meldungen)
            QVERIFY(erstes(Meldung::texte()).startsWith("Fehlernummer "));
        // The table still exists, which shows the injected name in the last row was refused and
        // never run as SQL.
        QVERIFY(Datenbank::instanz().hatTabelle("Kellner"));
    }

    // A permission needs true, a lock locks only on true: an empty answer does neither.
    void leereAntwort()
    {
        QVERIFY(!erlaubt(std::nullopt));
        QVERIFY(!gesperrt(std::nullopt));
        QVERIFY(erlaubt(true) && gesperrt(true));
    }

    void rechtWirktSofort()
    {
        Testinstallation inst;
        QCOMPARE(RechtPruefen(zeile("Chef"), "FremdeTische"), ja());
        // The next check must already see the 0 that was written here, so the answer is not cached
        // from the earlier call.
        Kasse::recht("Chef", "FremdeTische", 0);
        QCOMPARE(RechtPruefen(zeile("Chef"), "FremdeTische"), nein());
    }

    void tische()
    {
        Testinstallation inst;
        // This lambda hides the static zeile and adds one OffeneTische row in the Gastraum
        // station.
        auto zeile = [](const QString &tisch, const QString &kellner, const QString &details) {
            Datenbank::instanz().ausfuehren(
                "INSERT INTO OffeneTische (TischDetails, Station, Tisch, Kellner) VALUES (?, 'Gastraum', ?, ?)",
                {details, tisch, kellner});
        };
        QCOMPARE(TischBesetzt("3"), nein());
        QCOMPARE(TischGehoertKellner("3", "Chef"), nein());
        // Only new lines of another waiter: occupied, not his.
        zeile("3", "Anna", "Neu");
        QCOMPARE(TischBesetzt("3"), ja());
        QCOMPARE(TischGehoertKellner("3", "Chef"), nein());
        QCOMPARE(TischGehoertKellner("3", "Anna"), ja());
        // A name that only folds alike is another person's.
        QCOMPARE(TischGehoertKellner("3", "anna"), nein());
        zeile("3", "Chef", "Alt");
        QCOMPARE(TischGehoertKellner("3", "Chef"), ja());
        // Table "33" stays free while "3" is taken, so table names must match exactly and not as a
        // prefix.
        QCOMPARE(TischBesetzt("33"), nein());
        // A quote in the table name must reach the query as a bound value.
        zeile("4'a", "Chef", "Alt");
        QCOMPARE(TischBesetzt("4'a"), ja());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    void datenbankFehlerGibtLeer()
    {
        Testinstallation inst;
        Datenbank::instanz().ausfuehren("DROP TABLE OffeneTische");
        QCOMPARE(TischBesetzt("3"), std::optional<bool>());
        QCOMPARE(TischGehoertKellner("3", "Chef"), std::optional<bool>());
        // Each of the two queries hits the dropped table and logs one error.
        QCOMPARE(Meldung::protokoll().size(), 2);
        QCOMPARE(erstes(Meldung::protokoll()).titel, QString("Fehler"));
    }
};

QTEST_MAIN(TstRechte)
#include "tst_rechte.moc"

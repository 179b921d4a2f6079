#include "common/Dateiwache.h"
#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Schema.h"
#include "Listen.h"

#include <QtTest>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Reads of the file by any thread but the test's own (the check's) go through here: counted, and
// one of them held until the test lets it go, then handed a page changed meanwhile, as a close's
// merge of the log may change it under a starved check.
using Lesen = ssize_t (*)(int, void *, size_t, off_t);
Lesen s_lesen = nullptr;
std::thread::id s_testfaden;
std::atomic<int> s_pruefLesungen{0};
std::atomic<int> s_haltenBei{0};
QSemaphore s_gehalten, s_weiter;

ssize_t pruefungLesen(int fd, void *puffer, size_t menge, off_t ab)
{
    if (std::this_thread::get_id() == s_testfaden)
        return s_lesen(fd, puffer, menge, ab);
    const bool halten = ++s_pruefLesungen == s_haltenBei.load();
    if (halten) {
        s_gehalten.release();
        s_weiter.acquire();
    }
    const ssize_t n = s_lesen(fd, puffer, menge, ab);
    if (halten && n >= 512)
        std::memset(static_cast<char *>(puffer) + n / 2, 0x5a, 64);
    return n;
}

} // namespace

class TestDatenbank : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString datei() const { return m_dir.filePath(QStringLiteral("test.db")); }

    static QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray("fehlt");
    }

    // A file of pages beyond the first, closed, in WAL mode.
    static void fuellen(const QString &pfad)
    {
        Datenbank &db = Datenbank::instanz();
        QFile::remove(pfad);
        db.oeffnen(pfad, QStringLiteral("geheim-123"), true);
        db.ausfuehren(QStringLiteral("CREATE TABLE Fuellung (x)"));
        for (int i = 0; i < 60; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES (randomblob(1000))"));
        db.schliessen();
    }

private Q_SLOTS:
    void init()
    {
        QFile::remove(datei());
        Datenbank &db = Datenbank::instanz();
        db.oeffnen(datei(), QStringLiteral("geheim-123"), true);
        db.ausfuehren(QStringLiteral("CREATE TABLE OffeneTische (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "Kellner TEXT COLLATE NOCASE, Tisch TEXT, Menge INTEGER, GPREIS TEXT)"));
        db.ausfuehren(QStringLiteral("CREATE TABLE Stornos (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "Kellner TEXT, Tisch TEXT, Menge INTEGER, GPREIS TEXT)"));
        db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Tisch, Menge, GPREIS) VALUES (?,?,?,?)"),
                      {QStringLiteral("Anna"), QStringLiteral("12"), 2, QStringLiteral("5,00")});
    }
    void cleanup() { Datenbank::instanz().schliessen(); }

    void verschluesselt()
    {
        Datenbank::instanz().schliessen();
        QFile f(datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    }

    void falschesPasswort()
    {
        Datenbank &db = Datenbank::instanz();
        db.schliessen();
        QFile f(datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        bool geworfen = false;
        try {
            db.oeffnen(datei(), QStringLiteral("falsch"));
        } catch (const DatenbankFehler &e) {
            geworfen = true;
            QCOMPARE(e.nummer(), 26); // SQLITE_NOTADB
            QVERIFY(e.text().contains(QStringLiteral("Passwort")));
        }
        QVERIFY(geworfen);
        QVERIFY(!db.offen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
    }

    void fehlendeDatei()
    {
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 Datenbank::instanz().oeffnen(m_dir.filePath(QStringLiteral("fehlt.db")), QStringLiteral("x")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fehlt.db"))));
    }

    void felderOhneGrossKlein()
    {
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM OffeneTische"));
        QCOMPARE(ds.anzahl(), 1);
        QCOMPARE(ds.text(QStringLiteral("kellner")), QStringLiteral("Anna"));
        QCOMPARE(ds.zahl(QStringLiteral("MENGE")), qint64(2));
        QCOMPARE(ds.feld(QStringLiteral("gPrEiS")).toString(), QStringLiteral("5,00"));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, ds.feld(QStringLiteral("Gibtsnicht")));
        // Text columns compared without case find the row either way.
        QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT count(*) FROM OffeneTische WHERE Kellner = ?"),
                                           {QStringLiteral("ANNA")}).toInt(), 1);
    }

    void transaktionHalbFehlgeschlagen()
    {
        Datenbank &db = Datenbank::instanz();
        try {
            Transaktion t;
            db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner) VALUES (?)"), {QStringLiteral("Bert")});
            db.ausfuehren(QStringLiteral("INSERT INTO GibtsNicht (x) VALUES (?)"), {1});
            t.commit();
        } catch (const DatenbankFehler &) {
        }
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM OffeneTische")).toInt(), 1);
        QCOMPARE(db.transaktionsTiefe(), 0);

        // An inner step that fails rolls back only itself.
        {
            Transaktion aussen;
            db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner) VALUES (?)"), {QStringLiteral("Cleo")});
            try {
                Transaktion innen;
                db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner) VALUES (?)"), {QStringLiteral("Dora")});
                throw DatenbankFehler(1, QStringLiteral("Abbruch"));
            } catch (const DatenbankFehler &) {
            }
            aussen.commit();
        }
        QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Kellner) FROM OffeneTische")).toString(),
                 QStringLiteral("Anna,Cleo"));
    }

    // A commit without sync nested in another leaves the outer one without sync too; the
    // outermost brings the synced commits back, also after a transaction.
    void ohneSyncVerschachtelt()
    {
        Datenbank &db = Datenbank::instanz();
        const auto modus = [&db] { return db.wert(QStringLiteral("PRAGMA synchronous")).toInt(); };
        const int Normal = 1, Voll = 2;
        QCOMPARE(modus(), Voll);
        {
            const OhneSync aussen;
            {
                const OhneSync innen;
                Transaktion t;
                db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner) VALUES (?)"), {QStringLiteral("Bert")});
                t.commit();
                QCOMPARE(modus(), Normal);
            }
            QCOMPARE(modus(), Normal);
        }
        QCOMPARE(modus(), Voll);
    }

    void aktualisierbar()
    {
        Datenbank &db = Datenbank::instanz();
        Datensatz ds = db.tabelle(QStringLiteral("OffeneTische"), QStringLiteral("Tisch = ?"), {QStringLiteral("12")},
                                  QStringLiteral("ID"));
        ds.setzen(QStringLiteral("menge"), 3);
        ds.speichern();
        ds.neu();
        ds.setzen(QStringLiteral("Kellner"), QStringLiteral("Bert"));
        ds.setzen(QStringLiteral("Tisch"), QStringLiteral("12"));
        ds.speichern();
        QVERIFY(ds.zahl(QStringLiteral("ID")) > 1); // the new row knows its ID
        ds.erneut();
        QCOMPARE(ds.anzahl(), 2);
        QCOMPARE(ds.zahl(QStringLiteral("Menge")), qint64(3));
        ds.loeschen();
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM OffeneTische")).toInt(), 1);
        QCOMPARE(db.wert(QStringLiteral("SELECT Kellner FROM OffeneTische")).toString(), QStringLiteral("Bert"));
    }

    // Every kind of SQLite value comes back as it was stored, with its type.
    void werte_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QVariant>("erwartet");
        QTest::newRow("NULL") << "NULL" << QVariant();
        QTest::newRow("Zahl") << "-17" << QVariant(qint64(-17));
        QTest::newRow("2^29 - 1") << "536870911" << QVariant(qint64(536870911));
        QTest::newRow("2^29") << "536870912" << QVariant(qint64(536870912));
        QTest::newRow("-2^29") << "-536870912" << QVariant(qint64(-536870912));
        QTest::newRow("-2^29 - 1") << "-536870913" << QVariant(qint64(-536870913));
        QTest::newRow("große Zahl") << "4611686018427387904" << QVariant(qint64(4611686018427387904LL));
        QTest::newRow("kleinste Zahl") << "-9223372036854775807 - 1" << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("Kommazahl") << "1.5" << QVariant(1.5);
        QTest::newRow("leerer Text") << "''" << QVariant(QStringLiteral(""));
        QTest::newRow("Umlaute") << "'Jörg 12,50 €'" << QVariant(QStringLiteral("Jörg 12,50 €"));
        QTest::newRow("Blob") << "x'00ff'" << QVariant(QByteArray("\x00\xff", 2));
    }

    void werte()
    {
        QFETCH(QString, ausdruck);
        QFETCH(QVariant, erwartet);
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT %1 AS w, %1 AS v").arg(ausdruck));
        QCOMPARE(ds.anzahl(), 1);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(ds.wert(0, i).typeId(), erwartet.typeId());
            QCOMPARE(ds.wert(0, i), erwartet);
        }
        QCOMPARE(ds.zeile(0), (QVector<QVariant>{erwartet, erwartet}));
        QCOMPARE(ds.textIn(0, 0) != nullptr, erwartet.typeId() == QMetaType::QString);
    }

    void keineZeile()
    {
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT Kellner, Tisch FROM OffeneTische WHERE 0"));
        QCOMPARE(ds.anzahl(), 0);
        QVERIFY(ds.leer() && ds.eof());
        QCOMPARE(ds.spalten(), (QStringList{"Kellner", "Tisch"}));
    }

    // A long list with repeated and new texts and empty fields reads back field by field.
    void langeListe()
    {
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE 'T' || (i % 1500) END AS t, "
            "printf('%d,%02d', i % 300, i % 100) AS b, 'T' || (i % 1500) AS u FROM n"));
        QCOMPARE(ds.anzahl(), 5000);
        for (int z = 0; z < ds.anzahl(); ++z) {
            const qint64 i = z + 1;
            const QString t = QStringLiteral("T%1").arg(i % 1500);
            QCOMPARE(ds.wert(z, 0), QVariant(i));
            QCOMPARE(ds.wert(z, 1), i % 7 == 0 ? QVariant() : QVariant(t));
            QCOMPARE(ds.wert(z, QStringLiteral("b")).toString(),
                     QStringLiteral("%1,%2").arg(i % 300).arg(i % 100, 2, 10, QLatin1Char('0')));
            QCOMPARE(*ds.textIn(z, 3), t);
        }
    }

    // Deleting and appending rows of an updatable set that spans several blocks of rows.
    void aktualisierbarLang()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO OffeneTische (Kellner, Tisch, Menge) SELECT 'K' || i, 'T' || (i % 40), i FROM n"));
        Datensatz ds = db.tabelle(QStringLiteral("OffeneTische"), {}, {}, QStringLiteral("ID"));
        QCOMPARE(ds.anzahl(), 3000);
        ds.geheZu(499);
        QCOMPARE(ds.zahl(QStringLiteral("Menge")), qint64(500));
        ds.loeschen();
        QCOMPARE(ds.anzahl(), 2999);
        for (int z = 0; z < ds.anzahl(); ++z) {
            const qint64 menge = z < 499 ? z + 1 : z + 2;
            QCOMPARE(ds.wert(z, QStringLiteral("Menge")).toLongLong(), z == 0 ? 2 : menge);
            if (z > 0)
                QCOMPARE(ds.wert(z, QStringLiteral("Kellner")).toString(), QStringLiteral("K%1").arg(menge));
        }
        ds.neu();
        ds.setzen(QStringLiteral("Kellner"), QStringLiteral("Neu"));
        ds.setzen(QStringLiteral("Menge"), 7);
        ds.speichern();
        QCOMPARE(ds.anzahl(), 3000);
        QCOMPARE(ds.position(), 2999);
        QCOMPARE(ds.text(QStringLiteral("Kellner")), QStringLiteral("Neu"));
        QCOMPARE(ds.wert(2998, QStringLiteral("Menge")).toLongLong(), qint64(3000));
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM OffeneTische WHERE Menge = 500")).toInt(), 0);
        QCOMPARE(db.wert(QStringLiteral("SELECT Menge FROM OffeneTische WHERE Kellner = 'Neu'")).toLongLong(), qint64(7));
    }

    void kopieNachErsterSpalte()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO Stornos (Kellner) VALUES ('x')")); // IDs of both tables differ
        const Datensatz ds = db.abfrage(QStringLiteral("SELECT * FROM OffeneTische"));
        db.kopiereNachErsterSpalte(ds, QStringLiteral("Stornos"));
        const Datensatz kopie = db.abfrage(QStringLiteral("SELECT * FROM Stornos ORDER BY ID DESC LIMIT 1"));
        QCOMPARE(kopie.zahl(QStringLiteral("ID")), qint64(2));
        for (int i = 1; i < ds.spaltenAnzahl(); ++i)
            QCOMPARE(kopie.feld(i), ds.feld(i));
    }

    void betragFunktion()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (GPREIS) VALUES (',50'), ('12,90')"));
        QCOMPARE(db.wert(QStringLiteral("SELECT sum(BETRAG(GPREIS)) FROM OffeneTische")).toLongLong(), qint64(500 + 50 + 1290));
    }

    void namenOhneGrossKlein()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, GPREIS) VALUES ('JÖRG', '1,00'), ('jörg', '2,00')"));
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM OffeneTische WHERE Kellner = ? COLLATE NAMEN"),
                         {QStringLiteral("Jörg")}).toInt(), 2);
        // Names that read the same are the same: composed or not, with a blank at an end or an
        // invisible character.
        for (const QString &gleich : {QStringLiteral("Jo\u0308rg"), QStringLiteral("Jörg "), QStringLiteral("J\u200Börg"),
                                      QStringLiteral("\tJÖRG")})
            QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM OffeneTische WHERE Kellner = ? COLLATE NAMEN"),
                             {gleich}).toInt(), 2);
        QCOMPARE(db.wert(QStringLiteral("SELECT ? = 'ANNA' COLLATE NAMEN"), {QStringLiteral(" anna\t")}).toInt(), 1);
        const Datensatz ds = db.abfrage(QStringLiteral("SELECT sum(BETRAG(GPREIS)) FROM OffeneTische "
                                                       "GROUP BY Kellner COLLATE NAMEN ORDER BY 1"));
        QCOMPARE(ds.anzahl(), 2); // Anna and Jörg
        QCOMPARE(ds.wert(0, 0).toLongLong(), qint64(300));
        QCOMPARE(ds.wert(1, 0).toLongLong(), qint64(500));
    }

    // A statement kept from an earlier run sees a changed table: "*" names the new column; a
    // connection closed with kept statements opens again.
    void behalteneAnweisungen()
    {
        Datenbank &db = Datenbank::instanz();
        const QString sql = QStringLiteral("SELECT * FROM Stornos ORDER BY ID");
        db.ausfuehren(QStringLiteral("INSERT INTO Stornos (Kellner, GPREIS) VALUES ('Anna', '1,00')"));
        QCOMPARE(db.abfrage(sql).spaltenAnzahl(), 5);
        db.ausfuehren(QStringLiteral("ALTER TABLE Stornos ADD COLUMN Zeit TEXT"));
        const Datensatz danach = db.abfrage(sql);
        QCOMPARE(danach.spaltenAnzahl(), 6);
        QCOMPARE(letztes(danach.spalten()), QStringLiteral("Zeit"));
        QCOMPARE(danach.text(QStringLiteral("GPREIS")), QStringLiteral("1,00"));
        Datensatz t = db.tabelle(QStringLiteral("Stornos"));
        t.setzen(QStringLiteral("GPREIS"), QStringLiteral("2,00"));
        t.speichern();
        QCOMPARE(db.abfrage(sql).text(QStringLiteral("GPREIS")), QStringLiteral("2,00"));
        // Closing with kept statements closes the file for good: it opens again at once.
        db.schliessen();
        db.oeffnen(datei(), QStringLiteral("geheim-123"));
        QCOMPARE(db.abfrage(sql).anzahl(), 1);
    }

    // A file written with the library's former 1 KiB pages, in the write-ahead log mode of the
    // program: rows in the file and rows still in the log (another connection keeps it open).
    static sqlite3 *alteDatei(const QString &pfad, int zeilen, bool vielfachVon4k)
    {
        sqlite3 *alt = nullptr;
        if (sqlite3_open(pfad.toUtf8().constData(), &alt) != SQLITE_OK || sqlite3_key(alt, "alt-123", 7) != SQLITE_OK)
            return nullptr;
        auto sql = [alt](const QString &s) { return sqlite3_exec(alt, s.toUtf8().constData(), nullptr, nullptr, nullptr); };
        sql(QStringLiteral("PRAGMA journal_mode = WAL"));
        sql(QStringLiteral("CREATE TABLE RechnungDetails (ID INTEGER PRIMARY KEY AUTOINCREMENT, Kellner TEXT COLLATE NOCASE, "
                           "IDWG TEXT COLLATE NOCASE, GPREIS TEXT, Datum TEXT)"));
        sql(QStringLiteral("CREATE TABLE Stornos (ID INTEGER PRIMARY KEY AUTOINCREMENT, Kellner TEXT COLLATE NOCASE, "
                           "GPREIS TEXT, Datum TEXT)"));
        sql(QStringLiteral("BEGIN"));
        for (int i = 0; i < zeilen; ++i)
            sql(QStringLiteral("INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES ('%1', 'Speisen', '%2,%3', '2026-12-%4')")
                    .arg(i % 2 ? QStringLiteral("Anna") : QStringLiteral("Jörg")).arg(i % 50).arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        sql(QStringLiteral("COMMIT"));
        sql(QStringLiteral("CREATE TABLE Fuellung (x)"));
        for (;;) {
            sql(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            const qint64 groesse = QFileInfo(pfad).size();
            if ((groesse % 4096 == 0) == vielfachVon4k)
                break;
            sql(QStringLiteral("INSERT INTO Fuellung VALUES (randomblob(900))"));
        }
        sql(QStringLiteral("INSERT INTO Stornos (Kellner, GPREIS, Datum) VALUES ('Anna', '-2,50', '2026-12-14')"));
        return alt;
    }

    // New files get 4 KiB pages; files of 1 KiB pages open as before (also when their size would
    // fit 4 KiB pages) and keep every row, those in the log too; the report indexes are added
    // once, without changing a row or a sum.
    void seitengroesseUndIndizes_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<bool>("vielfachVon4k");
        QTest::newRow("klein") << 10 << false;
        QTest::newRow("klein, Größe wie 4 KiB") << 10 << true;
        QTest::newRow("gross, Größe wie 4 KiB") << 3000 << true;
    }
    void seitengroesseUndIndizes()
    {
        QFETCH(int, zeilen);
        QFETCH(bool, vielfachVon4k);
        Datenbank &db = Datenbank::instanz();
        QCOMPARE(db.wert(QStringLiteral("PRAGMA page_size")).toInt(), Datenbank::Seitengroesse);
        db.schliessen();

        const QString pfad = m_dir.filePath(QStringLiteral("alt.db"));
        QFile::remove(pfad);
        QFile::remove(pfad + QStringLiteral("-wal"));
        QFile::remove(pfad + QStringLiteral("-shm"));
        sqlite3 *alt = alteDatei(pfad, zeilen, vielfachVon4k);
        QVERIFY(alt);
        const QString summen = QStringLiteral("SELECT Kellner, count(*), SUM(BETRAG(GPREIS)) FROM RechnungDetails "
                                              "GROUP BY Kellner ORDER BY Kellner");
        auto inhalt = [&] {
            QStringList l;
            const Datensatz ds = db.abfrage(summen);
            for (int i = 0; i < ds.anzahl(); ++i)
                l << ds.wert(i, 0).toString() + QLatin1Char('|') + ds.wert(i, 1).toString() + QLatin1Char('|') + ds.wert(i, 2).toString();
            l << db.wert(QStringLiteral("SELECT group_concat(GPREIS) FROM Stornos")).toString();
            return l;
        };
        db.oeffnen(pfad, QStringLiteral("alt-123"));
        QCOMPARE(db.wert(QStringLiteral("PRAGMA page_size")).toInt(), 1024);
        const QStringList vorher = inhalt();
        QCOMPARE(vorher.size(), 3);
        QCOMPARE(letztes(vorher), QStringLiteral("-2,50"));
        db.schliessen();
        sqlite3_close(alt);

        db.oeffnen(pfad, QStringLiteral("alt-123"));
        // The step of the report indexes, run twice as a start after a failed one would.
        Schema::schritt(3);
        Schema::schritt(3);
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%Bericht'")).toInt(), 2);
        QCOMPARE(inhalt(), vorher);
        // The day sums of the lines already there are made with the indexes.
        QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Kellner || '=' || Summe) FROM (SELECT Kellner, SUM(Cent) AS Summe "
                                        "FROM BerichtTage GROUP BY Kellner ORDER BY Kellner)")).toString(),
                 db.wert(QStringLiteral("SELECT group_concat(Kellner || '=' || Summe) FROM (SELECT Kellner, SUM(BETRAG(GPREIS)) "
                                        "AS Summe FROM RechnungDetails GROUP BY Kellner ORDER BY Kellner)")).toString());
        QCOMPARE(db.wert(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        db.schliessen();
        db.oeffnen(pfad, QStringLiteral("alt-123"));
        QCOMPARE(inhalt(), vorher);
        QCOMPARE(db.wert(QStringLiteral("PRAGMA page_size")).toInt(), 1024);
        db.schliessen();
        // A wrong password still opens nothing.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.oeffnen(pfad, QStringLiteral("falsch")));
        QVERIFY(!db.offen());
    }

    // A check left behind by a close belongs to its own file: it reads nothing more once broken
    // off, even after the next file's check has begun, and its verdict neither counts for nor
    // locks the next file.
    void zurueckgelassenePruefung()
    {
        Datenbank &db = Datenbank::instanz();
        db.schliessen();
        const QString beschaedigt = m_dir.filePath(QStringLiteral("beschaedigt.db"));
        const QString gesund = m_dir.filePath(QStringLiteral("gesund.db"));
        fuellen(beschaedigt);
        fuellen(gesund);
        {
            QFile f(beschaedigt);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 2 * 4096 + 200);
            f.write(QByteArray(64, '\x5a'));
        }
        // The first check waits until the next file's check is through.
        QSemaphore los;
        std::atomic<bool> erste = true;
        Datenbank::vorPruefungSetzen([&] {
            if (erste.exchange(false))
                los.acquire();
        });
        db.oeffnen(beschaedigt, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        QFuture<QString> alt = db.befund();
        db.schliessen();
        QVERIFY(db.pruefungZurueckgelassen());

        db.oeffnen(gesund, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        db.pruefungAbwarten();
        los.release();
        alt.waitForFinished();
        Datenbank::vorPruefungSetzen(nullptr);
        QVERIFY(!alt.result().isEmpty());
        QCOMPARE(db.pruefungsStand(), 1.0);
        QVERIFY(!db.gesperrt());
        db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES ('danach')"));
        db.schliessen();
        QVERIFY(Datenbank::sauberGeschlossen(gesund));
    }

    // A check starved at its low priority holds its locks on the file until it is scheduled again:
    // the close takes them from it, merges the log and hands the mark on; the check, once it runs
    // again, reads nothing more and leaves the file as the close left it.
    void entzogenePruefung()
    {
        Datenbank &db = Datenbank::instanz();
        db.schliessen();
        const QString pfad = m_dir.filePath(QStringLiteral("gehalten.db"));
        const QString log = pfad + QStringLiteral("-wal");
        fuellen(pfad);
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        // The check's thread holds a read of the file through the check's layer, as a check does
        // between two pages, until the test lets it go.
        QSemaphore liest, los;
        std::atomic<int> gelesen = -1;
        Datenbank::vorPruefungSetzen([&] {
            sqlite3 *c = nullptr;
            sqlite3_open_v2(pfad.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, Dateiwache::pruefung());
            sqlite3_key(c, "geheim-123", 10);
            const QByteArray sql = QStringLiteral("PRAGMA cipher_page_size = %1; BEGIN; SELECT count(*) FROM Fuellung;")
                                       .arg(Datenbank::Seitengroesse)
                                       .toUtf8();
            gelesen = sqlite3_exec(c, sql.constData(), nullptr, nullptr, nullptr);
            liest.release();
            los.acquire();
            sqlite3_exec(c, "SELECT count(*) FROM Fuellung;", nullptr, nullptr, nullptr);
            sqlite3_close(c);
        });
        db.oeffnen(pfad, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        liest.acquire();
        QCOMPARE(gelesen.load(), SQLITE_OK);
        db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES ('im Lauf')"));
        QVERIFY(QFileInfo(log).size() > 0);
        QFuture<QString> befund = db.befund();
        db.schliessen();
        QVERIFY(db.pruefungZurueckgelassen());
        QVERIFY(!QFile::exists(log));
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray geschlossen = f.readAll();
        f.close();

        los.release();
        befund.waitForFinished();
        Datenbank::vorPruefungSetzen(nullptr);
        QVERIFY(!befund.result().isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), geschlossen);
        f.close();
        QVERIFY(!QFile::exists(log));
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        // The run's own write is in the file, which a whole check finds sound.
        db.oeffnen(pfad, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        db.pruefungAbwarten();
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Fuellung WHERE x = 'im Lauf'")).toInt(), 1);
        db.schliessen();
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
    }

    // Damage that a check left behind by a close finds after that close handed the mark on, in the
    // file it read whole, takes the mark away again: the next start checks the file whole.
    void spaeterBefundNimmtMarke()
    {
        Datenbank &db = Datenbank::instanz();
        db.schliessen();
        const QString pfad = m_dir.filePath(QStringLiteral("spaet.db"));
        fuellen(pfad);
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        sqlite3_vfs *system = sqlite3_vfs_find("unix");
        QVERIFY(system);
        s_lesen = reinterpret_cast<Lesen>(system->xGetSystemCall(system, "pread64"));
        QVERIFY(s_lesen);
        s_testfaden = std::this_thread::get_id();
        s_haltenBei = 0;
        s_pruefLesungen = 0;
        QCOMPARE(system->xSetSystemCall(system, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&pruefungLesen)),
                 SQLITE_OK);
        // Whatever the test's end, no read stays held and the file layer reads as before.
        bool gehalten = false;
        struct Zurueck {
            sqlite3_vfs *system;
            const bool &gehalten;
            ~Zurueck()
            {
                s_haltenBei = 0;
                if (gehalten)
                    s_weiter.release();
                system->xSetSystemCall(system, "pread64", nullptr);
            }
        } zurueck{system, gehalten};

        // A whole check of the file, for the number of its reads.
        db.oeffnen(pfad, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        db.pruefungAbwarten();
        db.schliessen();
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        const int lesungen = s_pruefLesungen.exchange(0);
        QVERIFY(lesungen > 1);

        // The same check, its last read held: the close takes the check's locks and hands the mark on.
        s_haltenBei = lesungen;
        db.oeffnen(pfad, QStringLiteral("geheim-123"), false, Datenbank::Pruefung::ImHintergrund);
        QVERIFY(s_gehalten.tryAcquire(1, 60000));
        gehalten = true;
        QFuture<QString> befund = db.befund();
        db.schliessen();
        QVERIFY(db.pruefungZurueckgelassen());
        QVERIFY(Datenbank::sauberGeschlossen(pfad));
        gehalten = false;
        s_weiter.release();
        befund.waitForFinished();
        QVERIFY(!befund.result().isEmpty());
        QCOMPARE(s_pruefLesungen.load(), lesungen);
        QVERIFY(!QFile::exists(Datenbank::marke(pfad)));
    }

    // A locked file stays as it is: with a mapped size set, the close's merge of a log that reaches
    // beyond the file's end does not grow it; a removal is refused, and one of a file that is not
    // there is answered as such.
    void gesperrteDatei()
    {
        Datenbank &db = Datenbank::instanz();
        const QString log = datei() + QStringLiteral("-wal");
        db.wert(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.wert(QStringLiteral("PRAGMA mmap_size = 268435456"));
        db.ausfuehren(QStringLiteral("CREATE TABLE Fuellung (x)"));
        for (int i = 0; i < 30; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES (randomblob(3000))"));
        const qint64 groesse = QFileInfo(datei()).size();
        const QByteArray vorher = inhalt(datei());
        QVERIFY(QFileInfo(log).size() > 0);
        db.sperren();

        sqlite3_vfs *schicht = sqlite3_vfs_find(Dateiwache::kasse());
        QVERIFY(schicht);
        const QByteArray fehlt = QFile::encodeName(m_dir.filePath(QStringLiteral("fehlt-wal")));
        QCOMPARE(schicht->xDelete(schicht, fehlt.constData(), 0), SQLITE_IOERR_DELETE_NOENT);
        QCOMPARE(schicht->xDelete(schicht, QFile::encodeName(log).constData(), 0), SQLITE_IOERR_DELETE);
        QVERIFY(QFileInfo(log).size() > 0);

        db.schliessen();
        QCOMPARE(QFileInfo(datei()).size(), groesse);
        QCOMPARE(inhalt(datei()), vorher);
        QVERIFY(QFileInfo(log).size() > 0);
        QFile::remove(log);
        QFile::remove(datei() + QStringLiteral("-shm"));
    }

    // The layer reports its errors and shows nothing; its callers show the common message.
    void fehlermeldung()
    {
        Meldung::skriptStarten();
        Datenbank &db = Datenbank::instanz();
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.abfrage(QStringLiteral("SELECT * FROM GibtsNicht")));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 db.ausfuehren(QStringLiteral("INSERT INTO GibtsNicht (x) VALUES (1)")));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 db.abfrage(QStringLiteral("SELECT * FROM OffeneTische")).feld(QStringLiteral("x")));
        QVERIFY(Meldung::protokoll().isEmpty());
        FehlerZeigen(DatenbankFehler(19, QStringLiteral("UNIQUE constraint failed")));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(erstes(Meldung::protokoll()).titel, QStringLiteral("Fehler"));
        QCOMPARE(erstes(Meldung::protokoll()).text, QStringLiteral("Fehlernummer 19\nUNIQUE constraint failed"));
        QVERIFY(erstes(Meldung::protokoll()).symbol == Meldung::Symbol::Kritisch);
        Meldung::skriptBeenden();
    }
};

QTEST_GUILESS_MAIN(TestDatenbank)
#include "tst_datenbank.moc"

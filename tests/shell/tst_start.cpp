// Start-up guards: a database file that cannot be used is refused before anything writes to it,
// and a second till on the same program folder ends at once.
#include "Kasse.h"
#include "Listen.h"
#include "shell/Einzelstart.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

namespace {

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("fehlt");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Enough rows for pages beyond the first, all in the main file once it is closed.
void seitenFuellenUndSchliessen(Datenbank &db)
{
    db.ausfuehren(QStringLiteral("CREATE TABLE Fuellung (Text TEXT)"));
    for (int i = 0; i < 40; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES (?)"), {QString(1000, QLatin1Char('a' + i % 26))});
    db.schliessen();
}

} // namespace

class TstStart : public QObject
{
    Q_OBJECT

private slots:
    void unbrauchbareDatenbank_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung"); // part of the message shown
        QTest::newRow("leer") << "leer" << "ist leer (0 Byte)";
        QTest::newRow("beschädigte Seite") << "seite" << "beschädigt";
        QTest::newRow("beschädigter Kopf") << "kopf" << "keine Datenbank";
        QTest::newRow("ohne Tabellen") << "ohneTabellen" << "enthält keine Tabellen";
    }
    void unbrauchbareDatenbank()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        seitenFuellenUndSchliessen(db);
        QVERIFY(!QFile::exists(datei + QStringLiteral("-wal")));

        QFile f(datei);
        if (fall == QLatin1String("leer")) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (fall == QLatin1String("ohneTabellen")) {
            QVERIFY(f.remove());
            db.oeffnen(datei, Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)), true);
            db.schliessen();
        } else {
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 5 * 4096);
            f.seek(fall == QLatin1String("kopf") ? 100 : 3 * 4096 + 200);
            f.write(QByteArray(64, '\x5a'));
        }
        f.close();
        const QByteArray vorher = inhalt(datei);

        QVERIFY(!kasse.fenster->starten());
        QCOMPARE(Meldung::texte().size(), 1);
        QVERIFY2(erstes(Meldung::texte()).contains(meldung), qPrintable(erstes(Meldung::texte())));
        QVERIFY(!db.offen());
        QCOMPARE(inhalt(datei), vorher);
        QVERIFY(!QFile::exists(datei + QStringLiteral("-wal")));
    }

    // On the real start the full check runs behind the sign-in dialog: the dialog can come, and
    // the first write waits for the verdict and is refused, the file untouched.
    void beschaedigtImHintergrund()
    {
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        seitenFuellenUndSchliessen(db);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(3 * 4096 + 200);
        f.write(QByteArray(64, '\x5a'));
        f.close();
        const QByteArray vorher = inhalt(datei);

        QVERIFY(kasse.fenster->startenBisAnmeldung());
        QVERIFY(Meldung::texte().isEmpty());
        try {
            db.ausfuehren(QStringLiteral("INSERT INTO Verwaltung (Verwaltung) VALUES ('x')"));
            QFAIL("written");
        } catch (const DatenbankFehler &fehler) {
            QVERIFY2(fehler.text().contains(QStringLiteral("beschädigt")), qPrintable(fehler.text()));
        }
        QVERIFY(db.befund().isFinished());
        db.schliessen();
        QCOMPARE(inhalt(datei), vorher);
    }

    // A lock file that names no running till is stale and taken over.
    void verwaisteSperre_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("unlesbar") << QByteArray("\x01\x02kein Inhalt");
        QTest::newRow("Prozess beendet") << QByteArray("toter Prozess");
    }
    void verwaisteSperre()
    {
        QFETCH(QByteArray, inhalt);
        Testinstallation inst;
        if (inhalt == "toter Prozess") {
            QProcess p;
            p.start(QStringLiteral("cat"));
            QVERIFY(p.waitForStarted());
            const qint64 pid = p.processId();
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished());
            inhalt = QByteArray::number(pid) + "\npelde\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        }
        QFile f(Einstellungen::pfad(QStringLiteral("pelde.lock")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        QVERIFY(Einzelstart::sperren());
        QVERIFY(Meldung::texte().isEmpty());
        QLockFile zweite(Einstellungen::pfad(QStringLiteral("pelde.lock")));
        QVERIFY(!zweite.tryLock(0));
        Einzelstart::freigeben();
    }

    // A till holding the program folder's lock keeps it; once it is gone the next one starts.
    void zweiteKasse()
    {
        Testinstallation inst;
        QLockFile erste(Einstellungen::pfad(QStringLiteral("pelde.lock")));
        QVERIFY(erste.tryLock(0));
        QVERIFY(!Einzelstart::sperren());
        QCOMPARE(Meldung::texte(), QStringList{"Die Kasse läuft bereits in diesem Programmordner.\n"
                                               "Dieser zweite Start wird beendet."});
        erste.unlock();
        QVERIFY(Einzelstart::sperren());
        QLockFile dritte(Einstellungen::pfad(QStringLiteral("pelde.lock")));
        QVERIFY(!dritte.tryLock(0));
        Einzelstart::freigeben();
        QVERIFY(dritte.tryLock(0));
    }
};

QTEST_MAIN(TstStart)
#include "tst_start.moc"

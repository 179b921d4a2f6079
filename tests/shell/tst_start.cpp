// Start-up guards: a database file that cannot be used is refused before anything writes to it,
// and a second till on the same program folder ends at once.
#include "Kasse.h"
#include "Listen.h"
#include "Testdaten.h"
#include "common/Dateiwache.h"
#include "common/Schema.h"
#include "shell/Einrichtungsanzeige.h"
#include "shell/Einzelstart.h"
#include "shell/frmLink.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSemaphore>
#include <QSysInfo>
#include <QtTest>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("fehlt");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A lock file as a till leaves it; "toter Prozess" names a process that has ended.
void schreiben(const QString &datei, QByteArray inhalt)
{
    if (inhalt == "toter Prozess") {
        QProcess p;
        p.start(QStringLiteral("cat"));
        QVERIFY(p.waitForStarted());
        const qint64 pid = p.processId();
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        inhalt = QByteArray::number(pid) + "\npelde\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    }
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Enough rows for pages beyond the first, all in the main file once it is closed.
void seitenFuellenUndSchliessen(Datenbank &db)
{
    db.ausfuehren(QStringLiteral("CREATE TABLE Fuellung (Text TEXT)"));
    for (int i = 0; i < 40; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES (?)"), {QString(1000, QLatin1Char('a' + i % 26))});
    db.schliessen();
}

// The start's own lines, each with what the window showed when it was written.
QStringList startZeilen;
QtMessageHandler vorigerHandler = nullptr;

void startMitschreiben(QtMsgType art, const QMessageLogContext &ort, const QString &text)
{
    if (qstrcmp(ort.category, "pelde.start") != 0) {
        vorigerHandler(art, ort, text);
        return;
    }
    QString fenster = QStringLiteral("kein Fenster");
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<Einrichtungsanzeige *>(w); a && a->isVisible())
            fenster = a->windowTitle() + QStringLiteral(": ") + a->lblStufe->text();
    startZeilen << text + QStringLiteral(" | ") + fenster;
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
        // The settings file with the password is what is missing, and the backup holds it.
        QTest::newRow("ohne Pelde.ini") << "ohneIni" << "Pelde.ini\" fehlt.";
        QTest::newRow("Pelde.ini ohne Passwort") << "ohnePasswort" << "fehlt das DatenbankPasswort";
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
        if (fall.startsWith(QLatin1String("ohne")) && fall != QLatin1String("ohneTabellen")) {
            QFile ini(Einstellungen::iniDatei());
            if (fall == QLatin1String("ohneIni")) {
                QVERIFY(ini.remove());
            } else {
                QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ini.write("[General]\nBelegdrucker=Bon80\n");
                ini.close();
            }
            Einstellungen::programmordnerSetzen(Einstellungen::programmordner()); // read afresh
        } else if (fall == QLatin1String("leer")) {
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
        if (fall.startsWith(QLatin1String("ohneI")) || fall == QLatin1String("ohnePasswort"))
            QVERIFY2(erstes(Meldung::texte()).contains(QStringLiteral("aus der Sicherung")),
                     qPrintable(erstes(Meldung::texte())));
        QVERIFY(!db.offen());
        QCOMPARE(inhalt(datei), vorher);
        QVERIFY(!QFile::exists(datei + QStringLiteral("-wal")));
    }

    // A damaged file that was not closed cleanly is checked whole before the sign-in: the real
    // start ends with one short German message, builds no pane and writes nothing.
    void beschaedigtNachUnsauberemEnde()
    {
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        seitenFuellenUndSchliessen(db);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Several pages of the filling: the check's own report runs to many lines.
        for (int seite = 3; seite < 9; ++seite) {
            f.seek(seite * 4096 + 200);
            f.write(QByteArray(64, '\x5a'));
        }
        f.close();
        const QByteArray vorher = inhalt(datei);

        QVERIFY(!kasse.fenster->startenBisAnmeldung());
        QCOMPARE(Meldung::texte().size(), 1);
        const QString text = erstes(Meldung::texte());
        QVERIFY2(text.contains(QStringLiteral("ist beschädigt")) && text.contains(QStringLiteral("Sicherung")),
                 qPrintable(text));
        QVERIFY2(text.count(QLatin1Char('\n')) < 8 && !text.contains(QStringLiteral("page"), Qt::CaseInsensitive),
                 qPrintable(text));
        QVERIFY(!frmLink::geladen());
        QVERIFY(!db.offen());
        QCOMPARE(inhalt(datei), vorher);
    }

    // After a clean close of an unchanged file the check runs behind the sign-in and no write
    // waits for it; after an unclean end, or a change since the close, the start waits for the
    // verdict with its window, so that no write has to later.
    void ersteBuchungNachDemStart_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("sauber geschlossen") << "sauber";
        QTest::newRow("unsauber beendet") << "unsauber";
        QTest::newRow("seitdem verändert") << "veraendert";
    }
    void ersteBuchungNachDemStart()
    {
        QFETCH(QString, fall);
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        seitenFuellenUndSchliessen(db);
        QVERIFY(Datenbank::sauberGeschlossen(datei));
        if (fall == QLatin1String("unsauber")) {
            QVERIFY(QFile::remove(Datenbank::marke(datei)));
        } else if (fall == QLatin1String("veraendert")) {
            // Written by another program after the close: only the time of the change tells.
            struct timespec zeiten[2] = {{0, UTIME_OMIT}, {0, 0}};
            QVERIFY(::clock_gettime(CLOCK_REALTIME, &zeiten[1]) == 0);
            zeiten[1].tv_sec -= 2;
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), zeiten, 0) == 0);
        }
        // The check waits until the test lets it go: a write that waited for it would hang.
        QSemaphore los;
        std::atomic<bool> begonnen = false;
        const bool gehalten = fall == QLatin1String("sauber");
        if (gehalten)
            Datenbank::vorPruefungSetzen([&los, &begonnen] {
                begonnen = true;
                los.acquire();
            });

        startZeilen.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pelde.start.info=true"));
        vorigerHandler = qInstallMessageHandler(startMitschreiben);
        const bool gestartet = kasse.fenster->startenBisAnmeldung();
        qInstallMessageHandler(vorigerHandler);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY2(gestartet, qPrintable(Meldung::texte().join(QLatin1Char('|'))));

        if (gehalten) {
            QVERIFY(!db.schreibenWartet());
            db.ausfuehren(QStringLiteral("INSERT INTO Verwaltung (Verwaltung) VALUES ('x')"));
            QVERIFY(!db.befund().isFinished());
            QCOMPARE(startZeilen, QStringList());
            // It begins once the start is through, behind the sign-in.
            QVERIFY(!begonnen);
            kasse.fenster->startenAbschliessen();
            QTRY_VERIFY(begonnen);
            los.release();
            Datenbank::vorPruefungSetzen(nullptr);
            db.pruefungAbwarten();
        } else {
            QVERIFY(db.befund().isFinished());
            QVERIFY2(startZeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Pelde: Die Datenbank wird geprüft")),
                     qPrintable(startZeilen.join(QLatin1Char('\n'))));
        }
        QVERIFY(Meldung::texte().isEmpty());
        // Closed cleanly, the file is trusted at the next start again.
        db.schliessen();
        QVERIFY(Datenbank::sauberGeschlossen(datei));
    }

    // The mark spares the wait, not the check: a file that takes damage while the till uses it is
    // still found, and from the verdict on nothing reaches the file or its log: not a transaction
    // under way, not the close.
    void beschaedigtTrotzSaubererMarke()
    {
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        const QString log = datei + QStringLiteral("-wal");
        seitenFuellenUndSchliessen(db);
        QVERIFY(Datenbank::sauberGeschlossen(datei));
        QSemaphore los;
        Datenbank::vorPruefungSetzen([&los] { los.acquire(); });
        db.oeffnen(datei, Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)), false,
                   Datenbank::Pruefung::ImHintergrund);
        // Trusted, the file is written while its check waits.
        db.ausfuehren(QStringLiteral("INSERT INTO Verwaltung (Verwaltung) VALUES ('vor dem Befund')"));
        QVERIFY(QFileInfo(log).size() > 0);
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 2 * 4096 + 200); // a page of the filling, not in the log
            f.write(QByteArray(64, '\x5a'));
        }
        const QByteArray vorher = inhalt(datei), logVorher = inhalt(log);
        {
            Transaktion t;
            db.ausfuehren(QStringLiteral("INSERT INTO Verwaltung (Verwaltung) VALUES ('beim Befund')"));
            los.release();
            db.befund().waitForFinished();
            Datenbank::vorPruefungSetzen(nullptr);
            QVERIFY(!db.befund().result().isEmpty());
            // Its commit comes after the verdict.
            QVERIFY_THROWS_EXCEPTION(DatenbankFehler, t.commit());
        }
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.ausfuehren(QStringLiteral("INSERT INTO Fuellung VALUES ('x')")));
        db.schliessen();
        QVERIFY(!Datenbank::sauberGeschlossen(datei));
        QCOMPARE(inhalt(datei), vorher);
        QCOMPARE(inhalt(log), logVorher);
    }

    // The mark vouches for a file a check read whole and for the clean runs since, and for
    // nothing changed behind it: a close that breaks off the check of a file opened without the
    // mark leaves none, and a file written after the close is not trusted, even with its time of
    // modification put back.
    void markeNurNachGanzerPruefung_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("vertraut"); // at the next start
        QTest::newRow("Prüfung beendet") << "beendet" << true;
        QTest::newRow("Prüfung abgebrochen") << "abgebrochen" << true;
        QTest::newRow("geschlossen vor dem Beginn der Prüfung") << "nichtBegonnen" << true;
        QTest::newRow("ohne Marke geöffnet, Prüfung abgebrochen") << "ohneMarke" << false;
        QTest::newRow("verändert, Zeit zurückgesetzt") << "veraendert" << false;
        QTest::newRow("Rechte geändert") << "rechte" << false;
    }
    void markeNurNachGanzerPruefung()
    {
        QFETCH(QString, fall);
        QFETCH(bool, vertraut);
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        seitenFuellenUndSchliessen(db);
        QVERIFY(Datenbank::sauberGeschlossen(datei));
        const bool ohneMarke = fall == QLatin1String("ohneMarke");
        if (ohneMarke)
            QVERIFY(QFile::remove(Datenbank::marke(datei)));
        // Broken off, the check waits until the close has asked it to stop.
        if (fall == QLatin1String("abgebrochen") || ohneMarke)
            Datenbank::vorPruefungSetzen([] {
                while (!Dateiwache::pruefungAbgebrochen())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        const bool nichtBegonnen = fall == QLatin1String("nichtBegonnen");
        db.oeffnen(datei, Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)), false,
                   nichtBegonnen ? Datenbank::Pruefung::NachDemStart : Datenbank::Pruefung::ImHintergrund);
        // A file opened without the mark is not written before its check's verdict.
        if (!ohneMarke)
            db.ausfuehren(QStringLiteral("INSERT INTO Verwaltung (Verwaltung) VALUES ('x')"));
        if (fall != QLatin1String("abgebrochen") && !nichtBegonnen && !ohneMarke)
            db.pruefungAbwarten();
        db.schliessen();
        Datenbank::vorPruefungSetzen(nullptr);
        QCOMPARE(Datenbank::sauberGeschlossen(datei), !ohneMarke);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(datei).constData(), &st) == 0);
        if (fall == QLatin1String("veraendert")) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 2 * 4096 + 200);
            f.write(QByteArray(64, '\x5a'));
            f.close();
            const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), zeiten, 0) == 0);
        } else if (fall == QLatin1String("rechte")) {
            QVERIFY(::chmod(QFile::encodeName(datei).constData(), st.st_mode) == 0);
        }
        QCOMPARE(Datenbank::sauberGeschlossen(datei), vertraut);
    }

    // A database of an older version gets the missing steps behind a window of their own; what
    // cannot be brought up to date is refused, and the file stays at its last complete version.
    void aeltereDatenbank_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("version"); // of the file after the start
        QTest::addColumn<QString>("meldung");
        QTest::newRow("ohne Nummer") << "alt" << Schema::version() << "";
        QTest::newRow("aktuell") << "aktuell" << Schema::version() << "";
        QTest::newRow("beschädigt") << "beschaedigt" << 0 << "beschädigt";
        // Step 6 fails: the file stays at 5, whatever steps follow.
        QTest::newRow("Schritt scheitert") << "scheitert" << 5
                                           << QStringLiteral("Schritt 6 von %1 (Index der Rechnungsübersicht) ist "
                                                             "gescheitert").arg(Schema::version());
        QTest::newRow("neuer") << "neuer" << Schema::version() + 1 << "neueren Version";
    }
    void aeltereDatenbank()
    {
        QFETCH(QString, fall);
        QFETCH(int, version);
        QFETCH(QString, meldung);
        Kasse kasse(QSize(1024, 768), false);
        Datenbank &db = Datenbank::instanz();
        const QString datei = Einstellungen::datenbankDatei();
        const QStringList frisch = Testdaten::schema();
        if (fall == QLatin1String("neuer")) {
            db.ausfuehren(QStringLiteral("PRAGMA user_version = %1").arg(version));
        } else if (fall != QLatin1String("aktuell")) {
            Testdaten::vorBerichtsindex();
            db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES "
                                         "('Anna', 'Speisen', '2,50', '2026-12-13'), ('Anna', 'Speisen', '1,00', '2026-12-13')"));
            if (fall == QLatin1String("scheitert"))
                db.ausfuehren(QStringLiteral("CREATE TABLE idx_Rechnungsuebersicht_Liste (x)"));
        }
        if (fall == QLatin1String("beschaedigt")) {
            seitenFuellenUndSchliessen(db);
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 2 * 4096 + 200); // a page of the filling, which the start does not read
            f.write(QByteArray(64, '\x5a'));
        }
        db.schliessen();
        const QByteArray vorher = inhalt(datei);

        startZeilen.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pelde.start.info=true"));
        vorigerHandler = qInstallMessageHandler(startMitschreiben);
        const bool gestartet = kasse.fenster->starten();
        qInstallMessageHandler(vorigerHandler);
        QLoggingCategory::setFilterRules(QString());

        QCOMPARE(gestartet, meldung.isEmpty());
        if (fall == QLatin1String("aktuell") || fall == QLatin1String("neuer")) {
            QCOMPARE(startZeilen, QStringList());
        } else {
            // Each stage was on the window while it ran, in this order; the check's progress lines
            // come whenever its timer fires, so they are passed over.
            const auto stelle = [](const QString &stufe, qsizetype ab) {
                for (qsizetype i = ab; i < startZeilen.size(); ++i)
                    if (startZeilen.at(i).endsWith(QStringLiteral("Pelde: ") + stufe))
                        return i;
                return qsizetype(-1);
            };
            const QString zeilen = startZeilen.join(QLatin1Char('\n'));
            const qsizetype pruefung = stelle(QStringLiteral("Die Datenbank wird geprüft …"), 0);
            QVERIFY2(pruefung >= 0, qPrintable(zeilen));
            if (fall != QLatin1String("beschaedigt"))
                QVERIFY2(stelle(QStringLiteral("Schritt 3 von %1: Index der Berichte und Tagessummen …")
                                    .arg(Schema::version()),
                                pruefung + 1) > pruefung,
                         qPrintable(zeilen));
            QVERIFY(startZeilen.last().endsWith(QStringLiteral("| kein Fenster")));
        }
        if (!meldung.isEmpty()) {
            QCOMPARE(Meldung::texte().size(), 1);
            QVERIFY2(erstes(Meldung::texte()).contains(meldung), qPrintable(erstes(Meldung::texte())));
            QVERIFY(!db.offen());
        }
        if (fall == QLatin1String("beschaedigt") || fall == QLatin1String("neuer")) {
            QCOMPARE(inhalt(datei), vorher);
            QVERIFY(!QFile::exists(datei + QStringLiteral("-wal")));
            return;
        }
        if (!db.offen())
            db.oeffnen(datei, Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)));
        QCOMPARE(db.wert(QStringLiteral("PRAGMA user_version")).toInt(), version);
        if (!gestartet)
            return;
        QCOMPARE(Testdaten::schema(), frisch);
        if (fall == QLatin1String("alt"))
            QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Datum || '=' || Cent) FROM BerichtTage")).toString(),
                     QStringLiteral("2026-12-13=350"));
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        QVERIFY(!Programmzustand::AngemeldeterKellner.isEmpty());
    }

    // A lock file that names no running till is stale and taken over, also when a till died while
    // taking one over and left the guard file of that take-over behind.
    void verwaisteSperre_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QByteArray>("rmlock"); // "keine": no guard file
        QTest::newRow("leer") << QByteArray() << QByteArray("keine");
        QTest::newRow("unlesbar") << QByteArray("\x01\x02kein Inhalt") << QByteArray("keine");
        QTest::newRow("Prozess beendet") << QByteArray("toter Prozess") << QByteArray("keine");
        QTest::newRow("Prozess beendet, leere rmlock") << QByteArray("toter Prozess") << QByteArray();
        QTest::newRow("leer, leere rmlock") << QByteArray() << QByteArray();
        QTest::newRow("Prozess beendet, rmlock beendet") << QByteArray("toter Prozess") << QByteArray("toter Prozess");
    }
    void verwaisteSperre()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QByteArray, rmlock);
        Testinstallation inst;
        const QString datei = Einstellungen::pfad(QStringLiteral("pelde.lock"));
        schreiben(datei, inhalt);
        if (rmlock != "keine")
            schreiben(datei + QStringLiteral(".rmlock"), rmlock);
        QVERIFY(Einzelstart::sperren());
        QVERIFY(Meldung::texte().isEmpty());
        QVERIFY(!QFile::exists(datei + QStringLiteral(".rmlock")));
        QLockFile zweite(datei);
        QVERIFY(!zweite.tryLock(0));
        Einzelstart::freigeben();
    }

    // A till holding the program folder's lock keeps it; once it is gone the next one starts.
    void zweiteKasse()
    {
        Testinstallation inst;
        QLockFile erste(Einstellungen::pfad(QStringLiteral("pelde.lock")));
        QVERIFY(erste.tryLock(0));
        // A guard file left beside it changes nothing.
        schreiben(Einstellungen::pfad(QStringLiteral("pelde.lock.rmlock")), QByteArray());
        QVERIFY(!Einzelstart::sperren());
        QCOMPARE(Meldung::texte(), QStringList{"Die Kasse läuft bereits in diesem Programmordner.\n"
                                               "Dieser zweite Start wird beendet."});
        // A till already running is no fault: a warning.
        QCOMPARE(Meldung::protokoll().constFirst().symbol, Meldung::Symbol::Warnung);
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

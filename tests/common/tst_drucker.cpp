#include "Testcups.h"
#include "common/Bericht.h"
#include "common/Drucker.h"
#include "common/Einstellungen.h"
#include "common/Eingabesperre.h"
#include "Listen.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Passes the connections of a unix socket on to another and counts the bytes answered.
class Mithoerer
{
public:
    Mithoerer(const QByteArray &pfad, const QByteArray &ziel) : m_pfad(pfad), m_ziel(ziel)
    {
        m_hoerer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = adresse(m_pfad);
        ::unlink(m_pfad.constData());
        if (m_hoerer < 0 || ::bind(m_hoerer, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_hoerer, 8) != 0
            || ::pipe2(m_ende, O_CLOEXEC) != 0)
            return;
        m_faden = std::thread([this] { laufen(); });
    }
    ~Mithoerer()
    {
        if (m_faden.joinable()) {
            [[maybe_unused]] const ssize_t n = ::write(m_ende[1], "x", 1);
            m_faden.join();
        }
        for (int fd : {m_hoerer, m_ende[0], m_ende[1]})
            if (fd >= 0)
                ::close(fd);
    }
    bool bereit() const { return m_faden.joinable(); }
    QByteArray pfad() const { return m_pfad; }
    qint64 geantwortet() const { return m_geantwortet; }

private:
    static sockaddr_un adresse(const QByteArray &pfad)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, pfad.constData(), std::min<size_t>(size_t(pfad.size()), sizeof a.sun_path - 1));
        return a;
    }
    void laufen()
    {
        // Connections in pairs (to the client, to the scheduler), each ended with its partner.
        std::vector<std::pair<int, int>> paare;
        for (;;) {
            std::vector<pollfd> f{{m_ende[0], POLLIN, 0}, {m_hoerer, POLLIN, 0}};
            for (const auto &[k, s] : paare) {
                f.push_back({k, POLLIN, 0});
                f.push_back({s, POLLIN, 0});
            }
            if (::poll(f.data(), f.size(), -1) < 0)
                continue;
            if (f[0].revents)
                break;
            if (f[1].revents & POLLIN) {
                const int k = ::accept4(m_hoerer, nullptr, nullptr, SOCK_CLOEXEC);
                const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un a = adresse(m_ziel);
                if (k >= 0 && s >= 0 && ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0)
                    paare.emplace_back(k, s);
                else
                    for (int fd : {k, s})
                        if (fd >= 0)
                            ::close(fd);
            }
            std::vector<std::pair<int, int>> weiter;
            for (size_t i = 0; i < paare.size(); ++i) {
                const auto [k, s] = paare[i];
                bool offen = true;
                for (const auto &[von, nach, antwort] : {std::tuple{k, s, false}, std::tuple{s, k, true}}) {
                    if (!offen || !(f[2 + 2 * i + (antwort ? 1 : 0)].revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    char puffer[65536];
                    const ssize_t n = ::read(von, puffer, sizeof puffer);
                    // Counted before it is passed on: the till may act on it at once.
                    if (n > 0 && antwort)
                        m_geantwortet += n;
                    offen = n > 0 && ::send(nach, puffer, size_t(n), MSG_NOSIGNAL) == n;
                }
                if (offen) {
                    weiter.emplace_back(k, s);
                } else {
                    ::close(k);
                    ::close(s);
                }
            }
            paare = std::move(weiter);
        }
        for (const auto &[k, s] : paare) {
            ::close(k);
            ::close(s);
        }
    }

    QByteArray m_pfad, m_ziel;
    int m_hoerer = -1;
    int m_ende[2] = {-1, -1};
    std::atomic<qint64> m_geantwortet{0};
    std::thread m_faden;
};

// Printing through a private CUPS scheduler (tests/support/cupsd.sh) with the raw queue
// "Testdrucker" as the default: every job's document stays in its spool folder.
class TestDrucker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_cups;
    bool m_laeuft = false;

    static Bericht bon(const QString &titel, const QString &text)
    {
        Bericht b(titel);
        auto &kopf = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), 800);
        kopf.bezeichnung(QStringLiteral("lblTitel"), {0, 0, 3800, 390}, titel, Bericht::schriftart(QStringLiteral("Arial"), 14.25, true),
                         Qt::AlignHCenter);
        kopf.bezeichnung(QStringLiteral("lblText"), {0, 400, 3800, 225}, text, Bericht::schriftart(QStringLiteral("Arial"), 11.25));
        return b;
    }

    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static void befehl(const QString &programm, const QStringList &argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    static QByteArray lesen(const QString &datei, bool *ok)
    {
        QFile f(datei);
        *ok = f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QStringList spool() const
    {
        return QDir(m_cups.filePath(QStringLiteral("spool"))).entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")})
                .isEmpty())
            QSKIP("cupsd ist nicht installiert");
        QVERIFY(m_programm.isValid() && m_cups.isValid());
        Einstellungen::programmordnerSetzen(m_programm.path());
        // The default printer chosen by the program is stored in $HOME/.cups/lpoptions.
        QVERIFY(QDir().mkpath(m_programm.filePath(QStringLiteral("home"))));
        qputenv("HOME", m_programm.filePath(QStringLiteral("home")).toLocal8Bit());
        Bericht::schriftenEinrichten();

        const QString fehler = testcupsStarten(m_cups.path());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        m_laeuft = true;
        QVERIFY(qEnvironmentVariableIsSet("CUPS_SERVER"));
    }

    void cleanupTestCase()
    {
        if (m_laeuft)
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("stop"), m_cups.path()});
    }

    // A document printed on the default printer lands in the spool as the PDF that was drawn.
    void druckenAufStandarddrucker()
    {
        QCOMPARE(Drucker::standard(), QStringLiteral("Testdrucker"));
        const QStringList vorher = spool();
        Bericht b = bon(QStringLiteral("Thekenbon"), QStringLiteral("2x Weizen"));
        b.drucken();
        QTRY_COMPARE_WITH_TIMEOUT(b.offeneAuftraege(), 0, 15000);
        const QStringList nachher = spool();
        QCOMPARE(nachher.size(), vorher.size() + 1);
        const QString datei = m_cups.filePath(QStringLiteral("spool/") + letztes(nachher));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
        const QString text = pdfText(datei);
        QVERIFY2(text.contains(QStringLiteral("Thekenbon")) && text.contains(QStringLiteral("2x Weizen")), qPrintable(text));
    }

    // A hand-over looks its queue up after asking whether the scheduler answers, by the default
    // printer's name alone: all of that printer's attributes (some 9 kB) cost a read and a poll
    // each of them, a thousand and more system calls of the till at every "o".
    void nachfrageKlein()
    {
        const QByteArray echt = qgetenv("CUPS_SERVER");
        Mithoerer mit(m_programm.filePath(QStringLiteral("mit.sock")).toLocal8Bit(), echt);
        QVERIFY(mit.bereit());
        // A hand-over's thread reads the server anew.
        qputenv("CUPS_SERVER", mit.pfad());
        // Another queue than the last hand-over's is looked up anew.
        for (const QString &queue : {QStringLiteral("Testdrucker"), QString()}) {
            Einstellungen::setzen(QString::fromLatin1(Einstellungen::Belegdrucker), queue);
            Bericht b = bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Cola"));
            const qint64 vorher = mit.geantwortet();
            b.drucken();
            const qint64 bytes = mit.geantwortet() - vorher;
            QVERIFY2(bytes > 0 && bytes < 8000, qPrintable(QStringLiteral("%1 Bytes Antworten für einen Bon").arg(bytes)));
        }
        qputenv("CUPS_SERVER", echt);
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::Belegdrucker), QString());
    }

    // While the queue is stopped the jobs wait, and both the printer's and the document's counts
    // say so; they fall to 0 once the queue prints again.
    void offeneAuftraege()
    {
        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Testdrucker")});
        Bericht storno = bon(QStringLiteral("Storno-Theke"), QStringLiteral("-1x Weizen"));
        Bericht anderer = bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Suppe"));
        storno.drucken();
        storno.drucken();
        anderer.drucken();
        QCOMPARE(Drucker::offeneAuftraege(), 3);
        QCOMPARE(storno.offeneAuftraege(), 2);
        QCOMPARE(anderer.offeneAuftraege(), 1);
        QCOMPARE(bon(QStringLiteral("Leer"), QString()).offeneAuftraege(), 0);
        befehl(QStringLiteral("cupsenable"), {QStringLiteral("Testdrucker")});
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::offeneAuftraege(), 0, 15000);
        QCOMPARE(storno.offeneAuftraege(), 0);
    }

    // A job is asked for by its id until it has ended: printed, or ended without printing
    // (cancelled, its queue removed), which the active jobs alone cannot tell apart.
    void auftragsende_data()
    {
        QTest::addColumn<QStringList>("aufruf");
        QTest::addColumn<bool>("gedruckt");
        QTest::newRow("gedruckt") << QStringList{QStringLiteral("cupsenable"), QStringLiteral("Ende")} << true;
        QTest::newRow("abgebrochen") << QStringList{QStringLiteral("cancel"), QStringLiteral("-a"), QStringLiteral("Ende")}
                                     << false;
        QTest::newRow("Drucker entfernt")
            << QStringList{QStringLiteral("lpadmin"), QStringLiteral("-x"), QStringLiteral("Ende")} << false;
    }

    void auftragsende()
    {
        QFETCH(QStringList, aufruf);
        QFETCH(bool, gedruckt);
        befehl(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Ende"), QStringLiteral("-E"), QStringLiteral("-v"),
                                           QStringLiteral("file:///dev/null")});
        QVERIFY(Drucker::standardSetzen(QStringLiteral("Ende")));
        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Ende")});
        Drucker::letztenAuftragVergessen();
        bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Suppe")).drucken();
        const std::optional<Drucker::Auftrag> auftrag = Drucker::letzterAuftrag();
        QVERIFY(auftrag && auftrag->id > 0);
        QCOMPARE(auftrag->drucker, QStringLiteral("Ende"));
        QCOMPARE(Drucker::stand(*auftrag).ende, Drucker::Ende::Offen);

        const QString programm = aufruf.takeFirst();
        befehl(programm, aufruf);
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::stand(*auftrag).ende != Drucker::Ende::Offen, 15000);
        const Drucker::Auftragsstand stand = Drucker::stand(*auftrag);
        QCOMPARE(stand.ende, gedruckt ? Drucker::Ende::Gedruckt : Drucker::Ende::NichtGedruckt);
        QCOMPARE(stand.grund.isEmpty(), gedruckt);

        QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Ende")});
        QVERIFY(Drucker::standardSetzen(QStringLiteral("Testdrucker")));
    }

    // While the scheduler does not answer, a job has not ended and a new one names the cause;
    // back again, the job kept in its queue prints.
    void dienstAngehalten()
    {
        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Testdrucker")});
        Drucker::letztenAuftragVergessen();
        bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Suppe")).drucken();
        const std::optional<Drucker::Auftrag> auftrag = Drucker::letzterAuftrag();
        QVERIFY(auftrag && auftrag->id > 0);
        // A scheduler that hangs is named as one that does not answer, in the log too (libcups's own
        // text for a question that timed out is "Success").
        bool gelesen = false;
        const qint64 pid = QString::fromLatin1(lesen(m_cups.filePath(QStringLiteral("cupsd.pid")), &gelesen)).trimmed().toLongLong();
        QVERIFY(gelesen && pid > 0);
        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        const Drucker::Auftragsstand haengt = Drucker::stand(*auftrag);
        ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(haengt.ende, Drucker::Ende::Unbekannt);
        QCOMPARE(haengt.grund, QStringLiteral("Der Druckdienst (CUPS) antwortet nicht."));
        befehl(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("stop"), m_cups.path()});

        QCOMPARE(Drucker::stand(*auftrag).ende, Drucker::Ende::Unbekannt);
        QCOMPARE(Drucker::stand(*auftrag).ende, Drucker::Ende::Unbekannt);
        try {
            bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Weizen")).drucken();
            QFAIL("gedruckt ohne Druckdienst");
        } catch (const DruckFehler &f) {
            QCOMPARE(f.text(), QStringLiteral("Der Druckdienst (CUPS) antwortet nicht."));
        }

        befehl(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("start"), m_cups.path()});
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::stand(*auftrag).ende, Drucker::Ende::Gedruckt, 15000);
    }

    // A scheduler whose process is stopped holds a hand-over less than 10 s, whatever libcups
    // retries: meanwhile the event loop runs, the waiting is told within a moment, a key typed at
    // a window is refused by name; the hand-over is given up as one the scheduler may have taken.
    // Continued, it prints again.
    void haengenderDienst()
    {
        bool gelesen = false;
        const qint64 pid = QString::fromLatin1(lesen(m_cups.filePath(QStringLiteral("cupsd.pid")), &gelesen)).trimmed().toLongLong();
        QVERIFY(gelesen && pid > 0);
        QWidget fenster;
        fenster.resize(200, 100);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QElapsedTimer uhr;
        qint64 ersteMeldung = -1;
        QStringList meldungen;
        Drucker::wartenMelden([&](const QString &text) {
            if (ersteMeldung < 0)
                ersteMeldung = uhr.elapsed();
            meldungen << text;
        });
        int takte = 0;
        QTimer takt;
        connect(&takt, &QTimer::timeout, this, [&] {
            if (++takte == 3) {
                QTest::keyClick(fenster.windowHandle(), Qt::Key_1);
                QTest::keyClick(fenster.windowHandle(), Qt::Key_Enter);
            }
        });
        takt.start(100);

        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        uhr.start();
        bool ungewiss = false;
        try {
            Drucker::kennungSetzen(QStringLiteral("pelde-haengt"));
            bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Weizen")).drucken();
        } catch (const DruckFehler &f) {
            ungewiss = f.ungewiss() || f.text() == QStringLiteral("Der Druckdienst (CUPS) antwortet nicht.");
        }
        const qint64 dauer = uhr.elapsed();
        ::kill(pid_t(pid), SIGCONT);
        takt.stop();
        Drucker::wartenMelden({});

        QVERIFY2(dauer < 11000, qPrintable(QString::number(dauer)));
        QVERIFY(ungewiss);
        QVERIFY(takte > 20);
        QVERIFY2(ersteMeldung >= 0 && ersteMeldung < 2000, qPrintable(QString::number(ersteMeldung)));
        QVERIFY(meldungen.first().contains(QStringLiteral("wartet auf den Druckdienst")));
        QCOMPARE(meldungen.last(), QString());
        QCOMPARE(Eingabesperre::abgewiesen(), (QStringList{QStringLiteral("Ziffer"), QStringLiteral("Enter")}));
        QVERIFY(!Eingabesperre::aktiv());

        const QStringList vorher = spool();
        bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Cola")).drucken();
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::offeneAuftraege(), 0, 15000);
        QVERIFY(spool().size() > vorher.size());
    }

    // One send, one bound: two hand-overs to a scheduler that hangs end together by the send's
    // bound, the second not begun when too little time is left; the notice's figure only counts
    // down. The thread given up is waited for before the end.
    void sendefrist()
    {
        bool gelesen = false;
        const qint64 pid = QString::fromLatin1(lesen(m_cups.filePath(QStringLiteral("cupsd.pid")), &gelesen)).trimmed().toLongLong();
        QVERIFY(gelesen && pid > 0);
        QList<int> sekunden;
        Drucker::wartenMelden([&](const QString &text) {
            static const QRegularExpression zahl(QStringLiteral("höchstens noch (\\d+) Sekunden"));
            const QRegularExpressionMatch m = zahl.match(text);
            if (m.hasMatch())
                sekunden << m.captured(1).toInt();
        });
        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        QElapsedTimer uhr;
        uhr.start();
        QStringList fehler;
        {
            const Drucker::Sendefrist frist;
            for (const QString &titel : {QStringLiteral("Storno-Küche"), QStringLiteral("Küchenbon")}) {
                try {
                    bon(titel, QStringLiteral("1x Suppe")).drucken();
                } catch (const DruckFehler &f) {
                    fehler << f.text();
                }
            }
        }
        const qint64 dauer = uhr.elapsed();
        ::kill(pid_t(pid), SIGCONT);
        Drucker::wartenMelden({});
        QVERIFY2(dauer <= 10000, qPrintable(QString::number(dauer)));
        QCOMPARE(fehler.size(), 2);
        QVERIFY2(fehler.at(1).contains(QStringLiteral("nicht mehr übergeben")), qPrintable(fehler.at(1)));
        QVERIFY(!sekunden.isEmpty());
        QVERIFY2(sekunden.first() <= Drucker::Sendefrist::Dauer / 1000, qPrintable(QString::number(sekunden.first())));
        for (int i = 1; i < sekunden.size(); ++i)
            QVERIFY2(sekunden.at(i) <= sekunden.at(i - 1), qPrintable(QString::number(sekunden.at(i))));
        QVERIFY(Drucker::uebergabenAbwarten());
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::offeneAuftraege(), 0, 15000);
    }

    void standardSetzen()
    {
        befehl(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Zweiter"), QStringLiteral("-E"), QStringLiteral("-v"),
                                           QStringLiteral("file:///dev/null")});
        QVERIFY(Drucker::standardSetzen(QStringLiteral("Zweiter")));
        QCOMPARE(Drucker::standard(), QStringLiteral("Zweiter"));
        QVERIFY(QFile::exists(m_programm.filePath(QStringLiteral("home/.cups/lpoptions"))));
        // An unknown queue (the delivered name is no queue here) leaves the default as it was.
        for (const QString &name : {QStringLiteral("Star TSP100 Cutter (TSP143)"), QStringLiteral("Gibtsnicht"), QString()})
            QVERIFY(!Drucker::standardSetzen(name));
        QCOMPARE(Drucker::standard(), QStringLiteral("Zweiter"));

        const QStringList vorher = spool();
        bon(QStringLiteral("Zwischensumme"), QStringLiteral("TOTAL")).drucken();
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::offeneAuftraege(), 0, 15000);
        QCOMPARE(spool().size(), vorher.size() + 1);

        QVERIFY(Drucker::standardSetzen(QStringLiteral("Testdrucker")));
        QCOMPARE(Drucker::standard(), QStringLiteral("Testdrucker"));
    }

    // With the print folder set, documents become numbered PDF files after the ones there are,
    // and nothing goes to the printer.
    void druckOrdner()
    {
        const QString ordner = m_programm.filePath(QStringLiteral("druck"));
        QVERIFY(QDir().mkpath(ordner));
        for (const char *name : {"0007.pdf", "notiz.pdf"}) {
            QFile f(QDir(ordner).filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), ordner);
        const QStringList vorher = spool();

        bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Cola")).drucken();
        bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Gulasch")).drucken();

        QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("0007.pdf"), QStringLiteral("0008.pdf"), QStringLiteral("0009.pdf"), QStringLiteral("notiz.pdf")}));
        QVERIFY(pdfText(QDir(ordner).filePath(QStringLiteral("0008.pdf"))).contains(QStringLiteral("1x Cola")));
        QVERIFY(pdfText(QDir(ordner).filePath(QStringLiteral("0009.pdf"))).contains(QStringLiteral("Küchenbon")));
        QCOMPARE(spool(), vorher);
        QCOMPARE(Drucker::offeneAuftraege(), 0);
        // A document of the folder is printed when it is written.
        QCOMPARE(Drucker::stand(*Drucker::letzterAuftrag()).ende, Drucker::Ende::Gedruckt);
        // A job's identity goes into the file's name: a restart finds what was written.
        Drucker::kennungSetzen(QStringLiteral("pelde-ordner"));
        bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Wasser")).drucken();
        QVERIFY(QFile::exists(QDir(ordner).filePath(QStringLiteral("0010-pelde-ordner.pdf"))));
        QVERIFY(Drucker::imOrdner(QStringLiteral("pelde-ordner")));
        QVERIFY(!Drucker::imOrdner(QStringLiteral("pelde-anderer")));
        bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Suppe")).drucken();
        QVERIFY(QFile::exists(QDir(ordner).filePath(QStringLiteral("0011.pdf"))));

        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), QString());
    }

    // Without a Belegdrucker (the default printer) a job is found by the till's identity with the
    // queue it is in; moved to another queue it is still the same job, not a forgotten one.
    void auftragFinden()
    {
        befehl(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Anderer"), QStringLiteral("-E"),
                                           QStringLiteral("-v"), QStringLiteral("file:///dev/null")});
        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Testdrucker")});
        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Anderer")});
        QCOMPARE(Drucker::belegdrucker(), QString());
        Drucker::kennungSetzen(QStringLiteral("pelde-finden"));
        bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Cola")).drucken();
        const Drucker::Suche s = Drucker::suchen(QString(), QStringLiteral("pelde-finden"));
        QVERIFY(s.beantwortet && s.auftrag);
        QCOMPARE(s.auftrag->drucker, QStringLiteral("Testdrucker"));
        QCOMPARE(Drucker::stand(*s.auftrag).ende, Drucker::Ende::Offen);
        befehl(QStringLiteral("lpmove"), {QStringLiteral("Testdrucker-%1").arg(s.auftrag->id), QStringLiteral("Anderer")});
        QCOMPARE(Drucker::suchen(QString(), QStringLiteral("pelde-finden")).auftrag->drucker, QStringLiteral("Anderer"));
        QCOMPARE(Drucker::stand(*s.auftrag).ende, Drucker::Ende::Offen);
        befehl(QStringLiteral("cupsenable"), {QStringLiteral("Anderer")});
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::stand(*s.auftrag).ende, Drucker::Ende::Gedruckt, 15000);
        QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Anderer")});
        befehl(QStringLiteral("cupsenable"), {QStringLiteral("Testdrucker")});
    }

    // A job made whose document never came (the till ended while it went) never prints: it is
    // told as such, not as waiting, and it leaves the queue.
    void ohneDokument()
    {
        const QString test = m_programm.filePath(QStringLiteral("anlegen.test"));
        QFile f(test);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\n OPERATION Create-Job\n GROUP operation-attributes-tag\n"
                " ATTR charset attributes-charset utf-8\n ATTR naturalLanguage attributes-natural-language en\n"
                " ATTR uri printer-uri $uri\n ATTR name requesting-user-name $user\n"
                " ATTR name job-name \"pelde-ohne-dokument\"\n STATUS successful-ok\n}\n");
        f.close();
        const QString uri = QStringLiteral("ipp://%1/printers/Testdrucker")
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER"))));
        befehl(QStringLiteral("ipptool"), {QStringLiteral("-q"), uri, test});
        const Drucker::Suche s = Drucker::suchen(QStringLiteral("Testdrucker"), QStringLiteral("pelde-ohne-dokument"));
        QVERIFY(s.beantwortet && s.auftrag);
        QCOMPARE(Drucker::stand(*s.auftrag).ende, Drucker::Ende::OhneDokument);
        QTRY_COMPARE_WITH_TIMEOUT(Drucker::offeneAuftraege({s.auftrag->id}), 0, 15000);
        // Asked again once it has left the queue (a watch asking after another): still a job whose
        // document never came, not one somebody cancelled.
        QCOMPARE(Drucker::stand(*s.auftrag).ende, Drucker::Ende::OhneDokument);
    }

    // A scheduler that keeps no history forgets a job the moment it ends: its end is told by the
    // scheduler's job events, a printed job as printed, a cancelled one as not; found by identity
    // as well. Only a job no event tells of is one nobody can say anything about. Runs last: the
    // scheduler is started again without history.
    void ohneVerlauf()
    {
        QVERIFY(QProcess::execute(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("stop"), m_cups.path()})
                == 0);
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("CUPSD_VERLAUF"), QStringLiteral("No"));
        p.setProcessEnvironment(umgebung);
        p.start(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("start"), m_cups.path()});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // Just started on a busy machine, it may take longer than one question's limit.
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::standardSetzen(QStringLiteral("Testdrucker")), 60000);

        Drucker::letztenAuftragVergessen();
        Drucker::kennungSetzen(QStringLiteral("pelde-verlauf-1"));
        bon(QStringLiteral("Thekenbon"), QStringLiteral("1x Cola")).drucken();
        const std::optional<Drucker::Auftrag> gedruckt = Drucker::letzterAuftrag();
        QVERIFY(gedruckt && gedruckt->id > 0);
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::stand(*gedruckt).ende != Drucker::Ende::Offen, 15000);
        QCOMPARE(Drucker::stand(*gedruckt).ende, Drucker::Ende::Gedruckt);
        // Gone from the list of jobs, found by its end.
        const Drucker::Suche s = Drucker::suchen(QStringLiteral("Testdrucker"), QStringLiteral("pelde-verlauf-1"));
        QVERIFY(s.beantwortet && s.auftrag);
        QCOMPARE(s.auftrag->id, gedruckt->id);

        befehl(QStringLiteral("cupsdisable"), {QStringLiteral("Testdrucker")});
        Drucker::letztenAuftragVergessen();
        Drucker::kennungSetzen(QStringLiteral("pelde-verlauf-2"));
        bon(QStringLiteral("Küchenbon"), QStringLiteral("1x Suppe")).drucken();
        const std::optional<Drucker::Auftrag> abgebrochen = Drucker::letzterAuftrag();
        QVERIFY(abgebrochen && abgebrochen->id > 0);
        QCOMPARE(Drucker::stand(*abgebrochen).ende, Drucker::Ende::Offen);
        befehl(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("Testdrucker")});
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::stand(*abgebrochen).ende != Drucker::Ende::Offen, 15000);
        QCOMPARE(Drucker::stand(*abgebrochen).ende, Drucker::Ende::NichtGedruckt);
        befehl(QStringLiteral("cupsenable"), {QStringLiteral("Testdrucker")});

        // A job no event tells of.
        const Drucker::Auftrag fremd{gedruckt->id + 1000, QStringLiteral("Testdrucker"), QString(),
                                     QStringLiteral("pelde-verlauf-3")};
        QCOMPARE(Drucker::stand(fremd).ende, Drucker::Ende::Vergessen);
        QVERIFY(!Drucker::suchen(QStringLiteral("Testdrucker"), QStringLiteral("pelde-verlauf-3")).auftrag);
    }
};

QTEST_MAIN(TestDrucker)
#include "tst_drucker.moc"

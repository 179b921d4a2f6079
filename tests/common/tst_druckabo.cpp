#include "Testcups.h"
#include "common/Bericht.h"
#include "common/Drucker.h"
#include "common/Einstellungen.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

#include <csignal>
#include <cstdio>

// The till's subscription at the print service (to the jobs' ends), across runs of the till: each
// run here is this program started again as a till of one program folder, which hands one document
// over and is then killed or ends as the till ends.
namespace {

int lauf(const QString &ordner, const QString &ende)
{
    Einstellungen::programmordnerSetzen(ordner);
    Bericht::schriftenEinrichten();
    Bericht b(QStringLiteral("Thekenbon"));
    auto &kopf = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), 800);
    kopf.bezeichnung(QStringLiteral("lblText"), {0, 0, 3800, 225}, QStringLiteral("1x Wasser"),
                     Bericht::schriftart(QStringLiteral("Arial"), 11.25));
    try {
        b.drucken();
    } catch (const DruckFehler &f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text()));
        return 2;
    }
    std::printf("übergeben\n");
    std::fflush(stdout);
    if (ende == QLatin1String("toeten"))
        std::raise(SIGKILL);
    // As the till ends.
    if (!Drucker::uebergabenAbwarten())
        return 3;
    Drucker::aboBeenden();
    return 0;
}

// The user's subscriptions at the scheduler: id and the data each carries.
QMap<int, QByteArray> abos()
{
    ipp_t *anfrage = ippNewRequest(IPP_OP_GET_SUBSCRIPTIONS);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *antwort = cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/");
    QMap<int, QByteArray> ergebnis;
    int id = 0;
    QByteArray daten;
    for (ipp_attribute_t *a = ippFirstAttribute(antwort);; a = ippNextAttribute(antwort)) {
        const char *name = a ? ippGetName(a) : nullptr;
        if (!name) {
            if (id > 0)
                ergebnis.insert(id, daten);
            id = 0;
            daten.clear();
            if (!a)
                break;
        } else if (qstrcmp(name, "notify-subscription-id") == 0) {
            id = ippGetInteger(a, 0);
        } else if (qstrcmp(name, "notify-user-data") == 0) {
            int laenge = 0;
            const void *d = ippGetOctetString(a, 0, &laenge);
            daten = QByteArray(static_cast<const char *>(d), laenge);
        }
    }
    ippDelete(antwort);
    return ergebnis;
}

} // namespace

class TestDruckabo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;
    QTemporaryDir m_cups;
    bool m_laeuft = false;

    // A run of the till of the folder NAME below the test's. A scheduler slow beyond the till's
    // limits on a busy machine makes a run that hands nothing over: it is run again.
    bool kasse(const QString &name, const QString &ende)
    {
        const QString ordner = m_ordner.filePath(name);
        QDir().mkpath(ordner);
        for (int versuch = 0; versuch < 5; ++versuch) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--lauf"), ordner, ende});
            if (!p.waitForFinished(120000)) {
                p.kill();
                p.waitForFinished();
                return false;
            }
            if (p.readAllStandardOutput().contains("übergeben"))
                return ende == QLatin1String("toeten") || (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0);
            qWarning("%s", p.readAllStandardError().constData());
        }
        return false;
    }

    // The subscriptions that carry a till's mark.
    static QMap<int, QByteArray> kassenAbos()
    {
        QMap<int, QByteArray> eigene;
        const QMap<int, QByteArray> alle = abos();
        for (auto it = alle.begin(); it != alle.end(); ++it)
            if (it.value().startsWith("pelde:"))
                eigene.insert(it.key(), it.value());
        return eigene;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")})
                .isEmpty())
            QSKIP("cupsd ist nicht installiert");
        QVERIFY(m_ordner.isValid() && m_cups.isValid());
        const QString fehler = testcupsStarten(m_cups.path());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        m_laeuft = true;
    }

    void cleanupTestCase()
    {
        if (m_laeuft)
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("stop"), m_cups.path()});
    }

    // A till killed after a hand-over leaves its subscription; its next run renews that one
    // instead of making another, and its clean end cancels it. Another till's and another
    // program's stay as they are.
    void einAboJeKasse()
    {
        // Another program's, without a till's mark.
        ipp_t *anfrage = ippNewRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
        ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(anfrage, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
        ippAddString(anfrage, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/"));
        const QMap<int, QByteArray> fremd = abos();
        QCOMPARE(fremd.size(), 1);

        QMap<int, QByteArray> ersteKasse;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(kasse(QStringLiteral("erste"), QStringLiteral("toeten")));
            const QMap<int, QByteArray> jetzt = kassenAbos();
            QCOMPARE(jetzt.size(), 1);
            if (i == 0)
                ersteKasse = jetzt;
            QCOMPARE(jetzt, ersteKasse);
        }
        QVERIFY(kasse(QStringLiteral("zweite"), QStringLiteral("toeten")));
        QMap<int, QByteArray> beide = kassenAbos();
        QCOMPARE(beide.size(), 2);
        QVERIFY(beide.contains(ersteKasse.firstKey()));
        beide.remove(ersteKasse.firstKey());

        QVERIFY(kasse(QStringLiteral("erste"), QStringLiteral("schliessen")));
        QCOMPARE(kassenAbos(), beide);
        QVERIFY(abos().contains(fremd.firstKey()));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--lauf") == 0)
        return lauf(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]));
    TestDruckabo t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_druckabo.moc"

#include "Testcups.h"
#include "common/Bericht.h"
#include "common/Drucker.h"
#include "common/Einstellungen.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <thread>

// The end of a hand-over's thread against the end of the program: the program may be torn down
// once uebergabenAbwarten() answers true, so by then the thread must have made its last call into
// Qt and be gone. Its last call into Qt (posting to the application) is held here for as long as
// the test wants: this program's own definition of Qt's entry for it comes before Qt's.
namespace {

std::thread::id s_hauptfaden;
std::atomic<bool> s_halten{false};
std::atomic<int> s_stand{0}; // 1: a thread's call is held, 2: it has gone through
std::mutex s_mutex;
std::condition_variable s_freigabe;
bool s_frei = false;

} // namespace

bool QMetaObject::invokeMethodImpl(QObject *objekt, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType art, void *ergebnis)
{
    using Echt = bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *);
    static const auto echt = reinterpret_cast<Echt>(
        dlvsym(RTLD_NEXT, "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv",
               "Qt_6"));
    const bool halten = std::this_thread::get_id() != s_hauptfaden && s_halten.exchange(false);
    if (halten) {
        s_stand = 1;
        std::unique_lock<std::mutex> sperre(s_mutex);
        // Bounded only against a test that went wrong.
        s_freigabe.wait_for(sperre, std::chrono::seconds(60), [] { return s_frei; });
    }
    const bool ok = echt(objekt, slot, art, ergebnis);
    if (halten)
        s_stand = 2;
    return ok;
}

class TestUebergabeende : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programm;
    QTemporaryDir m_cups;
    bool m_laeuft = false;
    // Only against a test gone wrong: every wait here is for a state, never for this long.
    static constexpr int Geduld = 60000;

    static int faeden()
    {
        return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    static void bonDrucken(const QString &text)
    {
        Bericht b(QStringLiteral("Thekenbon"));
        auto &kopf = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), 800);
        kopf.bezeichnung(QStringLiteral("lblText"), {0, 0, 3800, 225}, text, Bericht::schriftart(QStringLiteral("Arial"), 11.25));
        b.drucken();
    }

private Q_SLOTS:
    void initTestCase()
    {
        s_hauptfaden = std::this_thread::get_id();
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")})
                .isEmpty())
            QSKIP("cupsd ist nicht installiert");
        QVERIFY(m_programm.isValid() && m_cups.isValid());
        Einstellungen::programmordnerSetzen(m_programm.path());
        Bericht::schriftenEinrichten();
        const QString fehler = testcupsStarten(m_cups.path());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        m_laeuft = true;
        // A scheduler just started on a busy machine may take longer than one question's limit:
        // asked until it answers.
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::standardSetzen(QStringLiteral("Testdrucker")), Geduld);
    }

    void cleanupTestCase()
    {
        if (m_laeuft)
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("stop"), m_cups.path()});
    }

    // While the hand-over's thread is held at its last call into Qt, the end of the program is
    // told that a hand-over still runs (after its bound); once it went through, the thread is
    // gone when uebergabenAbwarten() answers.
    void letzterAufrufVorDemEnde()
    {
        // Whatever the first hand-over starts once for good is there before the count.
        bonDrucken(QStringLiteral("1x Wasser"));
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::uebergabenAbwarten(), Geduld);
        const int vorher = faeden();

        std::optional<bool> waehrendGehalten;
        QTimer schauen;
        connect(&schauen, &QTimer::timeout, this, [&] {
            if (s_stand != 1 || waehrendGehalten)
                return;
            // On the screen's thread, inside the hand-over's wait, as the end of the program
            // would ask.
            waehrendGehalten = Drucker::uebergabenAbwarten();
            const std::lock_guard<std::mutex> sperre(s_mutex);
            s_frei = true;
            s_freigabe.notify_all();
        });
        schauen.start(10);
        s_stand = 0;
        s_halten = true;
        bonDrucken(QStringLiteral("1x Cola"));
        QTRY_VERIFY_WITH_TIMEOUT(waehrendGehalten.has_value(), Geduld);
        schauen.stop();
        QVERIFY2(!*waehrendGehalten, "uebergabenAbwarten() sagte \"zu Ende\", während der Faden noch in Qt war");
        // The held call is let go only once the answer above has waited to its bound: the screen
        // may be back before the thread's call has gone through. Asked until it says "zu Ende",
        // and by then the call must have gone through.
        QTRY_VERIFY_WITH_TIMEOUT(Drucker::uebergabenAbwarten(), Geduld);
        QCOMPARE(s_stand.load(), 2);
        // Joined; the kernel may list the task a moment longer.
        QTRY_COMPARE_WITH_TIMEOUT(faeden(), vorher, Geduld);
    }
};

QTEST_MAIN(TestUebergabeende)
#include "tst_uebergabeende.moc"

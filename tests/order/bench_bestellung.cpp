// Time of a keypad booking on the order screen (real widgets on the offscreen platform), on a
// database with 30 occupied tables of 20 lines each and 1,000,000 archived bill lines: from the
// Enter key of the order line until the item grid and the sum are painted; and the booking as it
// is typed, the keys 1, 7 and Enter each delivered to the window and taken by a poll tick, with the
// order line painted after each digit, until the grid and the sum are painted; and the same typed
// booking at the pace of the till, the keys taken by the poll's own timer. Prints median and 90th
// percentile. Run from the release build: bench_bestellung [archived lines]
#include "Abfragetakt.h"
#include "common/Datenbank.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "order/Bestelltasten.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "Testdaten.h"
#include "Testinstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>

namespace {

qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Counts the paint events of the grid's viewport and of the sum.
class Maler : public QObject
{
public:
    int raster = 0;
    int summe = 0;
    QObject *rasterZiel = nullptr;
    QObject *summeZiel = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            if (o == rasterZiel)
                ++raster;
            else if (o == summeZiel)
                ++summe;
        }
        return false;
    }
};

void ausgeben(const char *was, int archiv, QVector<qint64> ns, QVector<qint64> cpu, int ungemalt)
{
    if (ungemalt)
        std::printf("%d Buchungen ohne gemaltes Raster oder Summe\n", ungemalt);
    std::sort(ns.begin(), ns.end());
    std::sort(cpu.begin(), cpu.end());
    // The wall time holds the commit's wait for the disk; the CPU time is the till's own work.
    std::printf("Buchung über den Ziffernblock, %s (%d Archivzeilen, 30 Tische à 20 Zeilen): "
                "Median %.2f ms, 90%% %.2f ms (CPU %.2f / %.2f ms)\n",
                was, archiv, ns.at(ns.size() / 2) / 1e6, ns.at(ns.size() * 9 / 10) / 1e6, cpu.at(cpu.size() / 2) / 1e6,
                cpu.at(cpu.size() * 9 / 10) / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless told otherwise: QT_QPA_PLATFORM=xcb under Xvfb adds what painting to the X
    // server costs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int archiv = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    Testinstallation inst;
    Datenbank &db = Datenbank::instanz();
    {
        Transaktion t;
        for (int i = 0; i < archiv; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, Menge, PLU, "
                                         "Gericht, EPREIS, GPREIS, Datum, Zeit) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                          {i / 8 + 1, QStringLiteral("Gastraum"), QString::number(i % 12 + 1), QStringLiteral("Chef"), 1,
                           QStringLiteral("17"), QStringLiteral("Pils 0,3l"), QStringLiteral("2,90"),
                           QStringLiteral("2,90"), QStringLiteral("2026-11-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                           QStringLiteral("12:00:00")});
        for (int tisch = 1; tisch <= 30; ++tisch)
            for (int z = 0; z < 20; ++z)
                db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, "
                                             "PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, Extra) VALUES "
                                             "(0, 'Chef', ?, ?, ?, '110', '110', 1, '1x', 'Wiener Schnitzel', "
                                             "'15,90', '15,90', 'Nein')"),
                              {tisch <= 12 ? QStringLiteral("Gastraum") : QStringLiteral("Biergarten"),
                               QString::number(tisch), z < 15 ? QStringLiteral("Alt") : QStringLiteral("Neu")});
        t.commit();
    }
    // The bulk load above is no part of the measured work: its log is written back first.
    db.wert(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    Testdaten::anmelden(QStringLiteral("Chef"));
    Programmzustand::AktuelleStation = QStringLiteral("Gastraum");
    Programmzustand::AktuellerTisch = QStringLiteral("7");
    frmTisch *tisch = frmTisch::instanz();
    tisch->show();
    frmTastenMenu2 *tasten = frmTastenMenu2::instanz();
    mdlDatenbanken::TischAnzeigen(QStringLiteral("7"), QStringLiteral("Alt"));
    Maler maler;
    maler.rasterZiel = tisch->dgrTisch->viewport();
    maler.summeZiel = tisch->lblTischSumme;
    tisch->dgrTisch->viewport()->installEventFilter(&maler);
    tisch->lblTischSumme->installEventFilter(&maler);
    auto gemalt = [&] {
        QElapsedTimer frist;
        frist.start();
        while (!(maler.raster && maler.summe)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (frist.elapsed() > 2000)
                return false;
        }
        return true;
    };
    gemalt();

    // 300 bookings, each from `buchen(i)` until grid and sum are painted; every tenth the table's
    // new lines go again, so the grid stays the size of a busy table's.
    auto messen = [&](const char *titel, const std::function<void(int)> &vorher, const std::function<void()> &buchen) {
        QVector<qint64> ns, cpu;
        QElapsedTimer uhr;
        int ungemalt = 0;
        for (int i = 0; i < 300; ++i) {
            vorher(i);
            QCoreApplication::processEvents();
            maler.raster = maler.summe = 0;
            const qint64 c = cpuNs();
            uhr.start();
            buchen();
            if (!gemalt())
                ++ungemalt;
            ns.append(uhr.nsecsElapsed());
            cpu.append(cpuNs() - c);
            if (i % 10 == 9) {
                db.ausfuehren(QStringLiteral("DELETE FROM OffeneTische WHERE Tisch = '7' AND PLU IN ('113', '17')"));
                mdlDatenbanken::TischAnzeigen(QStringLiteral("7"), QStringLiteral("Neu"));
                gemalt();
            }
        }
        ausgeben(titel, archiv, ns, cpu, ungemalt);
    };

    // A dish: a new line each time, so the grid grows as it does at a busy table.
    messen(
        "Enter bis Raster und Summe gemalt sind",
        [&](int i) { tasten->txtPLU->setText(i % 2 ? QStringLiteral("2x17") : QStringLiteral("113")); },
        [] { mdlAPI::BestellTasteAbfragen(Tastatur::vbKeyReturn, QStringLiteral("ENTER")); });

    QWindow *fenster = tisch->window()->windowHandle();
    {
        // Typed: each key reaches the window as a key event and the order screen's poll tick
        // takes it; the ticks are called here, so no idle tick falls into the measure.
        Abfragetakt takt;
        mdlAPI::AbfrageAus(tasten->TimerMenu2);
        mdlAPI::AbfrageEin(tasten->TimerMenu2);
        auto taste = [&](Qt::Key key) {
            QTest::keyClick(fenster, key, Qt::KeypadModifier);
            tasten->TimerMenu2_Timer();
            QCoreApplication::processEvents();
        };
        tasten->txtPLU->clear();
        messen("Getippt: 1, 7, Enter über die Abfrage bis Raster und Summe gemalt sind", [](int) {}, [&] {
            taste(Qt::Key_1);
            taste(Qt::Key_7);
            taste(Qt::Key_Enter);
        });
    }

    // As at the till: the poll's own 50 ms timer takes each key, the till sleeps between the
    // ticks, and the next key comes once the one before is taken, as bench/buchung.sh types at
    // the real binary. The code runs cold after each sleep, which costs about as much again as
    // the work itself. CPU time of the process from the first key until grid and sum are
    // painted, less what the idle order screen costs in that time.
    mdlAPI::AbfrageAus(tasten->TimerMenu2);
    mdlAPI::AbfrageEin(tasten->TimerMenu2);
    tasten->txtPLU->clear();
    const auto warten = [](const std::function<bool()> &bis) {
        QElapsedTimer frist;
        frist.start();
        while (!bis()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (frist.elapsed() > 5000)
                return false;
        }
        return true;
    };
    const auto ruhe = [&] {
        QElapsedTimer uhr;
        uhr.start();
        const qint64 c = cpuNs();
        warten([&] { return uhr.elapsed() >= 5000; });
        return double(cpuNs() - c) / uhr.nsecsElapsed();
    }();
    QVector<qint64> ns, cpu;
    int ungemalt = 0;
    for (int i = 0; i < 100; ++i) {
        maler.raster = maler.summe = 0;
        QElapsedTimer uhr;
        uhr.start();
        const qint64 c = cpuNs();
        bool gut = true;
        for (const auto &[key, text] : {std::pair{Qt::Key_1, "1"}, std::pair{Qt::Key_7, "17"}}) {
            QTest::keyClick(fenster, key, Qt::KeypadModifier);
            gut = gut && warten([&, text = text] { return tasten->txtPLU->text() == QLatin1String(text); });
        }
        QTest::keyClick(fenster, Qt::Key_Enter, Qt::KeypadModifier);
        gut = gut && warten([&] { return maler.raster && maler.summe && tasten->txtPLU->text().isEmpty(); });
        if (!gut)
            ++ungemalt;
        const qint64 dauer = uhr.nsecsElapsed();
        ns.append(dauer);
        cpu.append(cpuNs() - c - qint64(ruhe * dauer));
        if (i % 10 == 9) {
            db.ausfuehren(QStringLiteral("DELETE FROM OffeneTische WHERE Tisch = '7' AND PLU IN ('113', '17')"));
            mdlDatenbanken::TischAnzeigen(QStringLiteral("7"), QStringLiteral("Neu"));
            gemalt();
        }
    }
    std::printf("Ruhende Bestellmaske: CPU %.2f ms je Sekunde\n", ruhe * 1e3);
    ausgeben("wie an der Kasse: 1, 7, Enter im Takt der Abfrage (50 ms), ohne den Anteil der ruhenden Maske", archiv,
             ns, cpu, ungemalt);
    return 0;
}

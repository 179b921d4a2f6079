// Median time of a booking-sized operation (insert a line, update it, read the table's lines
// back) on an open database that holds 1,000,000 archived bill lines.
#include "bench/Benchinstallation.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "setup/Einrichtung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int archivZeilen = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    // The folder and the installation in it live only as long as main runs: QTemporaryDir removes
    // it when it goes out of scope.
    QTemporaryDir dir;
    Datenbank &db = benchEinrichten(dir.path());

    {
        // All archive lines and the open tables go in under one Transaktion, committed once after
        // the last insert, so none of this filling is part of the timing below.
        Transaktion t;
        for (int i = 0; i < archivZeilen; ++i) {
            // Eight lines share a bill number (i = 0..7 give RegNr 1, i = 8 gives 2), tables cycle
            // through 1 to 40, and the day stays at 28 or below so every month gives a real date;
            // for example i = 13 gives table 14 on 2026-02-14.
            db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Tisch, Kellner, Menge, PLU, Gericht, "
                                         "EPREIS, GPREIS, Datum, Zeit) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                          {i / 8 + 1, QString::number(i % 40 + 1), QStringLiteral("Chef"), 1, QStringLiteral("17"),
                           QStringLiteral("Pils 0,4"), QStringLiteral("3,90"), QStringLiteral("3,90"),
                           QStringLiteral("2026-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                           QStringLiteral("12:00:00")});
        }
        // 30 occupied tables of 20 lines each.
        for (int tisch = 1; tisch <= 30; ++tisch)
            for (int z = 0; z < 20; ++z)
                db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, PLU, "
                                             "Menge, Gericht, EPREIS, GPREIS) VALUES ('Chef','Gastraum',?,'Alt','17',1,'Pils','3,90','3,90')"),
                              {QString::number(tisch)});
        t.commit();
    }

    QVector<qint64> ns;
    QElapsedTimer uhr;
    // Each of the 2000 rounds times a small transaction (insert a line, then update it) plus the
    // read of table 7.
    for (int i = 0; i < 2000; ++i) {
        uhr.start();
        {
            Transaktion t;
            db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, PLU, Menge, "
                                         "Menge_Text, Gericht, EPREIS, GPREIS) VALUES ('Chef','Gastraum','7','Neu','17',1,'1x','Pils','3,90','3,90')"));
            // The ID of the line just inserted; the update writes it into that same line's RegID.
            const qint64 id = db.letzteId();
            db.ausfuehren(QStringLiteral("UPDATE OffeneTische SET RegID = ? WHERE ID = ?"), {id, id});
            t.commit();
        }
        // Table 7 holds its 20 'Alt' lines from the filling plus the one new line, so each read
        // returns 21 rows.
        const Datensatz ds = db.abfrage(QStringLiteral("SELECT * FROM OffeneTische WHERE Station = ? AND Tisch = ? ORDER BY ID"),
                                        {QStringLiteral("Gastraum"), QStringLiteral("7")});
        // The clock stops here, so the delete below is never part of the figures.
        ns.append(uhr.nsecsElapsed());
        // An empty read ends the program with status 1 instead of printing a result.
        if (ds.leer())
            return 1;
        // Keep the table at its size so every round measures the same work.
        db.ausfuehren(QStringLiteral("DELETE FROM OffeneTische WHERE Tisch = '7' AND TischDetails = 'Neu'"));
    }
    // With 2000 sorted times, the median is element 1000 and the 90 % figure is element 1800.
    std::sort(ns.begin(), ns.end());
    std::printf("Buchung (Einfügen, Ändern, Tisch lesen) bei %d Archivzeilen: Median %.3f ms, 90%% %.3f ms\n",
                archivZeilen, ns.at(ns.size() / 2) / 1e6, ns.at(ns.size() * 9 / 10) / 1e6);
    return 0;
}

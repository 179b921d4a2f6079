// What the print records add to a send: the database work of storing a table's two new lines as
// sent (a drink for the counter ticket, a dish for the kitchen's), once alone and once with the
// two tickets' records written before the hand-over, given their jobs and settled in the same
// transaction. Median and 90 % over 1,000 sends, on 30 open tables and ARCHIVED archived lines.
#include "bench/Benchinstallation.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Druckauftrag.h"
#include "order/mdlDatenbanken.h"
#include "setup/Einrichtung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Adds two 'Neu' lines to table 7 in a transaction of their own, one per printer class named in
// Bondrucker, and replaces theke and kueche with one-element lists holding the new line IDs.
// Because it runs before the clock starts, the inserts are never timed.
void neueZeilen(Datenbank &db, QList<qint64> &theke, QList<qint64> &kueche)
{
    Transaktion t;
    // The counter printer comes first, so theke is filled by the first insert and kueche by the
    // second.
    for (const char *klasse : {"Thekendrucker", "Küchendrucker"}) {
        db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, Bondrucker, PLU, "
                                     "PLU_ID, Extra, Menge, Menge_Text, Gericht, EPREIS, GPREIS) VALUES ('Chef', "
                                     "'Gastraum', '7', 'Neu', ?, '17', '17', 'Nein', 1, '1x', 'Pils', '3,90', '3,90')"),
                      {QString::fromUtf8(klasse)});
        (QByteArray(klasse).startsWith("Theken") ? theke : kueche) = {db.letzteId()};
    }
    t.commit();
}

// ns is taken by value, so sorting it leaves the caller's list as it was. With 1000 times, the
// median is element 500 and the 90 % figure is element 900.
void zeigen(const char *was, QVector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    std::printf("%-44s median %.3f ms   90 %% %.3f ms\n", was, ns.at(ns.size() / 2) / 1e6, ns.at(ns.size() * 9 / 10) / 1e6);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The archive size comes from the first argument, 100,000 by default; text that is not a
    // number gives 0 and no archive lines.
    const int archivZeilen = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    Datenbank &db = benchEinrichten(dir.path());
    {
        // The archive lines all sit at table 7 on one day, eight to a bill number. The 30 open
        // tables get 20 'Alt' lines each, so table 7 already holds lines before any send.
        Transaktion t;
        for (int i = 0; i < archivZeilen; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Tisch, Kellner, Menge, PLU, Gericht, EPREIS, "
                                         "GPREIS, Datum, Zeit) VALUES (?, '7', 'Chef', 1, '17', 'Pils', '3,90', '3,90', "
                                         "'2026-12-01', '12:00:00')"),
                          {i / 8 + 1});
        for (int tisch = 1; tisch <= 30; ++tisch)
            for (int z = 0; z < 20; ++z)
                db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, PLU, Menge, "
                                             "Gericht, EPREIS, GPREIS) VALUES ('Chef','Gastraum',?,'Alt','99',1,'Wasser',"
                                             "'1,90','1,90')"),
                              {QString::number(tisch)});
        t.commit();
    }
    // One ticket description, for table 7 in Gastraum, is shared by both records of every round.
    const Druckauftrag::Beleg beleg{QStringLiteral("Thekenbon"), QStringLiteral("Gastraum"), QStringLiteral("7"), QString()};
    QVector<qint64> ohne, mit;
    QElapsedTimer uhr;
    // Every round makes two sends on fresh lines. The first stores them as sent alone; the second
    // adds the two tickets' records.
    for (int i = 0; i < 1000; ++i) {
        QList<qint64> theke, kueche;
        neueZeilen(db, theke, kueche);
        uhr.start();
        mdlDatenbanken::NeueZeilenSenden(QStringLiteral("Gastraum"), QStringLiteral("7"), QStringLiteral("Chef"));
        ohne << uhr.nsecsElapsed();

        neueZeilen(db, theke, kueche);
        uhr.start();
        // The record for the counter ticket covers only the counter line's ID in theke.
        std::optional<Druckauftrag::Eintrag> t = Druckauftrag::vormerken(Druckauftrag::Art::Bon, beleg, theke);
        // Job numbers never repeat across rounds: round 0 uses 1 and 2, round 1 uses 3 and 4.
        Druckauftrag::uebergeben(*t, {i * 2 + 1, QStringLiteral("Kasse"), QStringLiteral("urn:uuid:1"), t->auftrag.kennung}, false);
        // Only the counter record is marked finished before the send; the kitchen record stays
        // open.
        t->beendet = true;
        std::optional<Druckauftrag::Eintrag> k = Druckauftrag::vormerken(Druckauftrag::Art::Bon, beleg, kueche);
        Druckauftrag::uebergeben(*k, {i * 2 + 2, QStringLiteral("Kasse"), QStringLiteral("urn:uuid:2"), k->auftrag.kennung}, false);
        // Both records go to senden with a callback. The callback is handed a database and a set
        // of IDs, and passes both on to NeueZeilenSenden, so the storing of lines happens through
        // whatever database senden supplies.
        Druckauftrag::senden(Druckauftrag::Art::Bon, {&t, &k}, [](Datenbank &d, const QSet<qint64> &ausser) {
            mdlDatenbanken::NeueZeilenSenden(d, QStringLiteral("Gastraum"), QStringLiteral("7"), QStringLiteral("Chef"), ausser);
        });
        // This time runs from the first vormerken through senden, so it includes the records' work
        // on top of the storing itself.
        mit << uhr.nsecsElapsed();
        // The watched kitchen ticket's record ends later, when its job does.
        Druckauftrag::verwerfen(*k);
    }
    zeigen("lines stored as sent", ohne);
    zeigen("the same with the two tickets' records", mit);
    return 0;
}

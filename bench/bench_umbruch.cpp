// Time of laying out long texts, up to the longest an entry field takes (32,767 characters): in a
// list's column (Beschriftung::zeilen), on a key alone and among other keys (Beschriftung::setzen),
// in a list that wraps its rows (the staff list), in a grid whose names share the width
// (Steuerelemente::spaltenEinpassen with Namenzelle, as the order and checkout grids), and in a
// printed document (Bericht). Each text is new to every run, so no cache answers.
// One line per path, kind of text and length: median and slowest of five runs in ms, as time on
// the clock and as the processor time of the program's own thread (what a busy machine does not
// change).
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_umbruch [PATH]; with PATH only the paths whose
// name begins so.
#include "common/Bericht.h"
#include "common/Silbentrennung.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

QString mal(const QString &teil, int laenge, int lauf)
{
    QString t = QString::number(lauf) + QLatin1Char(' ');
    while (t.size() < laenge)
        t += teil;
    return t.left(laenge);
}

QString nurWeg;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void zeigen(const char *weg, const char *art, int laenge, const std::function<void(int)> &schritt)
{
    if (!QString::fromUtf8(weg).startsWith(nurWeg))
        return;
    QVector<double> ms, cpu;
    for (int lauf = 0; lauf < 5; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        const double vorher = cpuMs();
        schritt(lauf);
        cpu << cpuMs() - vorher;
        ms << uhr.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-18s %-13s %6d Zeichen: Uhr Median %8.2f ms, langsamster %8.2f ms; CPU Median %8.2f ms, "
                "langsamster %8.2f ms\n",
                weg, art, laenge, ms.at(2), ms.last(), cpu.at(2), cpu.last());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        nurWeg = QString::fromLocal8Bit(argv[1]);
    Bericht::schriftenEinrichten();
    {
        QElapsedTimer uhr;
        uhr.start();
        const bool geladen = Silbentrennung::deutsch().geladen();
        std::printf("Trennmuster geladen: %s in %.1f ms\n", geladen ? "ja" : "nein", uhr.nsecsElapsed() / 1e6);
    }
    const QFont schrift = Steuerelemente::zeilenschrift();
    const QSize taste(118, 84);
    const QSize nummer(40, QFontMetrics(schrift).height());
    const QStringList nachbarn = {QStringLiteral("Knoblauch-Fladenbrot mit Ajvar"), QStringLiteral("Schweinekrustenbraten"),
                                  QStringLiteral("Hähnchenspieße mit Reis")};
    const struct {
        const char *art;
        QString teil;
    } arten[] = {{"Bindestriche", QStringLiteral("Müller-")},
                 {"Wörter", QStringLiteral("Müller ")},
                 {"ein Wort", QStringLiteral("Müller")},
                 {"Silben", QStringLiteral("Schweinekrustenbraten.")},
                 {"Gerichte", QStringLiteral("Schweinekrustenbraten mit Kartoffelklößen ")}};

    for (const int laenge : {100, 1000, 10000, 32767})
        for (const auto &a : arten) {
            zeigen("Liste (zeilen)", a.art, laenge,
                   [&](int lauf) { Beschriftung::zeilen(mal(a.teil, laenge, lauf), schrift, 300); });
            zeigen("Taste allein", a.art, laenge,
                   [&](int lauf) { Beschriftung::setzen(mal(a.teil, laenge, lauf), schrift, taste, nummer); });
            zeigen("Taste im Raster", a.art, laenge, [&](int lauf) {
                Beschriftung::setzen(mal(a.teil, laenge, lauf), schrift, taste, nummer, nachbarn);
            });
            zeigen("Vorschlag", a.art, laenge, [&](int lauf) {
                Beschriftung::vorschlag(mal(a.teil, laenge, lauf), schrift, taste, nummer, nachbarn);
            });
            zeigen("Personalliste", a.art, laenge, [&](int lauf) {
                QStandardItemModel m;
                for (int i = 0; i < 20; ++i)
                    m.appendRow(new QStandardItem(QStringLiteral("Kellner %1").arg(i)));
                m.setItem(3, 0, new QStandardItem(mal(a.teil, laenge, lauf)));
                QTreeView v;
                v.setModel(&m);
                v.setHeaderHidden(true);
                Steuerelemente::umbrechen(&v);
                v.resize(400, 600);
                v.show();
                QCoreApplication::processEvents();
                v.viewport()->repaint();
            });
            zeigen("Bestellgitter", a.art, laenge, [&](int lauf) {
                QStandardItemModel m(0, 3);
                m.setHorizontalHeaderLabels({QStringLiteral("Menge"), QStringLiteral("Gericht"), QStringLiteral("Preis")});
                for (int i = 0; i < 20; ++i)
                    m.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("Weizen 0,5 l")),
                                 new QStandardItem(QStringLiteral("4,50"))});
                m.setItem(5, 1, new QStandardItem(mal(a.teil, laenge, lauf)));
                QTableView v;
                v.setModel(&m);
                v.setItemDelegate(new Steuerelemente::Namenzelle(&v));
                v.resize(500, 600);
                v.show();
                Steuerelemente::spaltenEinpassen(&v, v.horizontalHeader(), {1});
                QCoreApplication::processEvents();
                v.viewport()->repaint();
            });
            zeigen("Bericht", a.art, laenge, [&](int lauf) {
                Bericht b(QStringLiteral("Umbruch"));
                b.breiteSetzen(3800);
                auto &band = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 300);
                band.textfeld(QStringLiteral("txtGericht"), {570, 15, 1935, 225}, QStringLiteral("Gericht"),
                              Bericht::schriftart(QStringLiteral("Arial"), 11.25))
                    .waechst = true;
                b.datenSetzen(QStringList{QStringLiteral("Gericht")}, {{mal(a.teil, laenge, lauf)}});
                b.textAuszug();
            });
        }
    return 0;
}

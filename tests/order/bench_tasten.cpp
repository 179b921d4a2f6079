// Time of laying out a whole key grid of a main key, as the order screen does when a table opens
// or a main key is touched: every page of a Franconian inn's menu (whole dish names as captions)
// laid out at 1024x768 the first time, nothing kept from before; and the key dialog's "=>"
// proposal for each dish in its grid. Prints each page's time and, with -v, what every key shows
// and what "=>" proposes. Run from the release build: bench_tasten [-v]
#include "common/Bericht.h"
#include "common/Umbruchknopf.h"
#include "FraenkischeKarte.h"
#include "order/Tastenraster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>
#include <ctime>

namespace {

qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Bericht::schriftenEinrichten();
    const bool zeigen = argc > 1 && QByteArray(argv[1]) == "-v";
    // The fonts loaded first, as the till has when a table opens.
    Tastenraster::aufKleinstenTasten({QStringLiteral("Rinderbrühe mit Flädle, klein"), QStringLiteral("Rinderbrühe mit Flädle, groß")},
                                     {QStringLiteral("1"), QStringLiteral("2")});
    qint64 hoechstens = 0;
    for (const FraenkischeKarte::Seite &s : FraenkischeKarte::seiten()) {
        QStringList texte, plus;
        for (const FraenkischeKarte::Gericht &g : s.gerichte) {
            texte << g.name;
            plus << g.plu;
        }
        const qint64 a = cpuNs();
        const QVector<Beschriftung::Satz> saetze = Tastenraster::aufKleinstenTasten(texte, plus);
        const qint64 ns = cpuNs() - a;
        hoechstens = std::max(hoechstens, ns);
        std::printf("%-55s %2lld Tasten: %.1f ms\n", qPrintable(s.haupttaste), qlonglong(texte.size()), ns / 1e6);
        if (!zeigen)
            continue;
        for (qsizetype i = 0; i < texte.size(); ++i)
            std::printf("  %-58s | %s%s\n", qPrintable(texte.at(i)), qPrintable(saetze.at(i).zeilen.join(QStringLiteral(" / "))),
                        saetze.at(i).ohneGericht ? "  [ohne Gericht]" : "");
        // "=>" for each dish in turn, the keys before it already proposed.
        QStringList raster = texte;
        for (qsizetype i = 0; i < texte.size(); ++i) {
            QStringList gerichte = texte;
            gerichte.removeAt(i);
            const QString v = Tastenraster::vorschlagImRaster(texte.at(i), raster, plus, i, gerichte);
            raster[i] = v;
        }
        const QVector<Beschriftung::Satz> danach = Tastenraster::aufKleinstenTasten(raster, plus);
        for (qsizetype i = 0; i < texte.size(); ++i) {
            int gleich = 0;
            for (qsizetype k = 0; k < danach.size(); ++k)
                gleich += k != i && Beschriftung::gelesen(danach.at(k)) == Beschriftung::gelesen(danach.at(i));
            std::printf("  => %-55s | %s%s%s\n", qPrintable(raster.at(i)),
                        qPrintable(danach.at(i).zeilen.join(QStringLiteral(" / "))), danach.at(i).passt ? "" : "  [NICHT GANZ]",
                        gleich ? "  [GLEICH]" : "");
        }
    }
    // A full grid: six rows of five keys, from the first two pages.
    {
        QStringList texte, plus;
        for (const FraenkischeKarte::Seite &s : FraenkischeKarte::seiten().mid(0, 2))
            for (const FraenkischeKarte::Gericht &g : s.gerichte)
                if (texte.size() < 30) {
                    texte << g.name + QStringLiteral(" (Haus)");
                    plus << g.plu;
                }
        const qint64 a = cpuNs();
        Tastenraster::aufKleinstenTasten(texte, plus);
        const qint64 ns = cpuNs() - a;
        hoechstens = std::max(hoechstens, ns);
        std::printf("%-55s %2lld Tasten: %.1f ms\n", "Volles Raster", qlonglong(texte.size()), ns / 1e6);
    }
    std::printf("Langsamste Seite: %.1f ms\n", hoechstens / 1e6);
    return 0;
}

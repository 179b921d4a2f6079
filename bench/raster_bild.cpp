// A grid of article keys as the order screen draws them at 1024x768, rendered to a picture for
// looking at by eye: five keys to the row, each with its number box and its caption from the
// whole grid's layout. Reads "number;name" lines (empty name: an empty key), prints what each key
// shows and writes the picture.
// Run offscreen: QT_QPA_PLATFORM=offscreen raster_bild KEYS.txt OUT.png
#include "common/Bericht.h"
#include "common/Umbruchknopf.h"
#include "order/Tastenraster.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "raster_bild KEYS.txt OUT.png\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Bericht::schriftenEinrichten();
    QFile datei(QString::fromLocal8Bit(argv[1]));
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QStringList texte, plus;
    QTextStream ein(&datei);
    while (!ein.atEnd()) {
        const QString zeile = ein.readLine();
        const qsizetype t = zeile.indexOf(QLatin1Char(';'));
        if (t < 0)
            continue;
        plus << zeile.left(t);
        texte << zeile.mid(t + 1);
    }
    const QVector<Beschriftung::Satz> s = Tastenraster::aufKleinstenTasten(texte, plus);
    const QSize taste = Tastenraster::kleinsteTaste();
    constexpr int Spalten = 5;
    const int reihen = int((texte.size() + Spalten - 1) / Spalten);
    QImage bild(Spalten * taste.width() + 1, reihen * taste.height() + 1, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QRect zelle(int(i % Spalten) * taste.width(), int(i / Spalten) * taste.height(), taste.width(), taste.height());
        p.fillRect(zelle.adjusted(1, 1, -1, -1), QColor(0xdd, 0xe6, 0xf0));
        p.setPen(Qt::darkGray);
        p.drawRect(zelle.adjusted(0, 0, -1, -1));
        if (texte.at(i).simplified().isEmpty())
            continue;
        const QRect flaeche = Tastenraster::tastenFlaeche(zelle);
        const QSize ecke = Tastenraster::pluEcke(Tastenraster::pluBreite(plus.at(i)));
        p.setPen(Qt::red);
        p.drawRect(QRect(flaeche.topLeft(), ecke).adjusted(1, 1, -3, -3));
        p.setPen(Qt::black);
        Beschriftung::zeichnen(&p, s.at(i), flaeche);
        std::printf("%-85s | %s%s\n", qPrintable(texte.at(i)), qPrintable(s.at(i).zeilen.join(QStringLiteral(" / "))),
                    s.at(i).ohneGericht ? "  [ohne Gericht]" : "");
    }
    p.end();
    return bild.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}

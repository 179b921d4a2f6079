#include "common/Bericht.h"
#include "common/Silbentrennung.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"

#include <QTemporaryDir>
#include <QtTest>

using Silbentrennung::Stelle;

// German words break where German breaks them, compounds at their joints; a text of any length is
// laid out with work in proportion to it.
class TestSilbentrennung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Silbentrennung::deutsch().geladen()); }

    void woerter_data()
    {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("getrennt");
        QTest::addColumn<QStringList>("nie");
        QTest::newRow("Knoblauch") << "Knoblauch" << "Knob-lauch" << QStringList{"Kno-blauch"};
        QTest::newRow("Schweinespieße") << "Schweinespieße" << "Schwei-ne-spieße" << QStringList{"Schweines-pieße"};
        QTest::newRow("Hähnchenspieße") << "Hähnchenspieße" << "Hähn-chen-spieße" << QStringList{"Hähnchens-pieße"};
        QTest::newRow("Kartoffelklöße") << "Kartoffelklöße" << "Kar-tof-fel-klöße" << QStringList{"Kartoffelk-löße"};
        QTest::newRow("Preiselbeeren") << "Preiselbeeren" << "Prei-sel-bee-ren" << QStringList{"Preis-elbeeren"};
        QTest::newRow("Schweinekrustenbraten") << "Schweinekrustenbraten" << "Schwei-ne-krus-ten-bra-ten"
                                               << QStringList{"Schweinekru-sten", "Schweines-"};
        QTest::newRow("Wildschweinbraten") << "Wildschweinbraten" << "Wild-schwein-bra-ten"
                                           << QStringList{"Wilds-chwein", "Wildsch-wein"};
        QTest::newRow("Tagessuppe") << "Tagessuppe" << "Tages-suppe" << QStringList{"Ta-", "Tage-ssuppe"};
        QTest::newRow("Palatschinken") << "Palatschinken" << "Palat-schin-ken" << QStringList{"Pa-"};
        QTest::newRow("Leberknödelsuppe") << "Leberknödelsuppe" << "Leber-knö-del-suppe" << QStringList{};
        QTest::newRow("Trockenbeerenauslese") << "Trockenbeerenauslese" << "Tro-cken-bee-ren-aus-lese"
                                              << QStringList{"beere-nauslese"};
        QTest::newRow("zu kurz") << "Zucker" << "Zucker" << QStringList{};
        QTest::newRow("groß geschrieben") << "ROSTBRATWÜRSTE" << "ROST-BRAT-WÜRSTE" << QStringList{};
        QTest::newRow("eigener Bindestrich") << "Knoblauch-Fladenbrot" << "Knob-lauch-Fla-den-brot" << QStringList{};
        QTest::newRow("Zeichen drumherum") << "(Wildschweinbraten)," << "(Wild-schwein-bra-ten)," << QStringList{};
        QTest::newRow("Zahl davor") << "2-Gänge-Menü" << "2-Gänge-Menü" << QStringList{};
        // Letters the patterns do not know: no guess inside that word, its other parts as ever.
        QTest::newRow("fremde Buchstaben") << "Ćevapčići" << "Ćevapčići" << QStringList{};
        QTest::newRow("fremde mit deutschem") << "Ćevapčići-Teller" << "Ćevapčići-Tel-ler" << QStringList{};
        QTest::newRow("ohne Buchstaben") << "4711-0815" << "4711-0815" << QStringList{};
    }

    void woerter()
    {
        QFETCH(QString, wort);
        QFETCH(QString, getrennt);
        QFETCH(QStringList, nie);
        const QString t = Silbentrennung::getrennt(wort);
        QCOMPARE(t, getrennt);
        for (const QString &falsch : nie)
            QVERIFY2(!t.contains(falsch), qPrintable(t));
        // A span gives the places of the whole word that lie in it: the work for a line stays
        // with the line.
        const QList<Stelle> alle = Silbentrennung::stellen(wort);
        for (qsizetype von = 0; von <= wort.size(); von += 3)
            for (qsizetype bis = von; bis <= wort.size(); bis += 4) {
                QList<Stelle> erwartet;
                for (const Stelle &s : alle)
                    if (s.nach > von && s.nach <= bis)
                        erwartet << s;
                QCOMPARE(Silbentrennung::stellen(wort, von, bis), erwartet);
            }
    }

    // Without the patterns the till goes on: words break at their hyphens only.
    void ohneMuster()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Silbentrennung: .*kann nicht gelesen werden"));
        const Silbentrennung::Muster fehlt(QStringLiteral("/nicht/da/hyph_de_DE.dic"));
        QVERIFY(!fehlt.geladen());
        QCOMPARE(fehlt.stellen(u"Knoblauch-Fladenbrot"), (QList<Stelle>{{10, true}}));
        QCOMPARE(fehlt.stellen(u"Schweinekrustenbraten"), QList<Stelle>());

        QTemporaryDir ordner;
        QFile fremd(ordner.filePath("fremd.dic"));
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.write("KOI8-R\n1a1\n");
        fremd.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Silbentrennung: Zeichensatz .*KOI8-R"));
        const Silbentrennung::Muster koi(fremd.fileName());
        QVERIFY(!koi.geladen());
        QCOMPARE(koi.stellen(u"Bananenbrot"), QList<Stelle>());
    }

    // Patterns in UTF-8: a place counted in characters, not in bytes.
    void utf8Muster()
    {
        QTemporaryDir ordner;
        QFile datei(ordner.filePath("hyph_hr.dic"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(QStringLiteral("UTF-8\np1č\n").toUtf8());
        datei.close();
        const Silbentrennung::Muster m(datei.fileName());
        QVERIFY(m.geladen());
        QCOMPARE(m.stellen(u"Ćevapčići"), (QList<Stelle>{{5, false}}));
    }

    // A printed name wider than its column breaks where German breaks it, with the hyphen shown
    // there; a name of the longest a field takes is laid out too.
    void bericht()
    {
        const QString wort = QStringLiteral("Schweinekrustenbraten");
        for (const QString &text : {wort, QString(wort + QLatin1Char(' ')).repeated(1500)}) {
            Bericht b(QStringLiteral("Trennen"));
            b.breiteSetzen(3800);
            auto &band = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 300);
            Bericht::Element &e = band.textfeld(QStringLiteral("txtGericht"), {0, 0, 1000, 225}, QStringLiteral("Gericht"),
                                                Bericht::schriftart(QStringLiteral("Arial"), 11.25));
            e.waechst = true;
            e.spalte = true;
            b.datenSetzen(QStringList{QStringLiteral("Gericht")}, {{text}});
            QStringList zeilen;
            static const QRegularExpression muster(QStringLiteral("^-?\\d+ -?\\d+ (.*)$"));
            for (const QString &l : b.textAuszug())
                if (const auto m = muster.match(l); m.hasMatch())
                    zeilen << m.captured(1);
            QVERIFY2(zeilen.size() >= 2, qPrintable(zeilen.join('|')));
            if (text != wort)
                continue;
            QList<Stelle> gebrochen;
            qsizetype bis = 0;
            for (qsizetype i = 0; i < zeilen.size(); ++i) {
                QString z = zeilen.at(i);
                QVERIFY2(!z.contains(QChar(0x00AD)), qPrintable(zeilen.join('|')));
                if (i + 1 < zeilen.size()) {
                    QVERIFY2(z.endsWith(QLatin1Char('-')), qPrintable(zeilen.join('|')));
                    z.chop(1);
                    bis += z.size();
                    gebrochen << Stelle{bis, false};
                }
            }
            for (const Stelle &s : gebrochen)
                QVERIFY2(Silbentrennung::stellen(wort).contains(s), qPrintable(zeilen.join('|')));
            QCOMPARE(zeilen.join(QString()).remove(QLatin1Char('-')), wort);
        }
    }

    // A text of the longest a field takes, in a list's column and on a key: it returns, every line
    // fits, nothing is lost, and the characters measured grow with the text, not with its square
    // (a staff name of 10,000 characters once froze the till for minutes).
    void langerText_data()
    {
        QTest::addColumn<QString>("text");
        const auto mal = [](const QString &teil, int laenge) {
            QString t;
            while (t.size() < laenge)
                t += teil;
            return t.left(laenge);
        };
        for (const int laenge : {1000, 10000, 32767}) {
            QTest::addRow("Bindestriche %d", laenge) << mal(QStringLiteral("Müller-"), laenge);
            QTest::addRow("ein Wort %d", laenge) << mal(QStringLiteral("Müller"), laenge);
            QTest::addRow("Silben %d", laenge) << mal(QStringLiteral("Schweinebraten."), laenge);
            QTest::addRow("Wörter %d", laenge) << mal(QStringLiteral("Knoblauch Fladenbrot "), laenge);
        }
    }

    void langerText()
    {
        QFETCH(QString, text);
        const QFont f = Steuerelemente::zeilenschrift();
        const QFontMetrics fm(f);
        const qint64 vorher = Beschriftung::gemessen();
        const int breite = 300;
        const QStringList zeilen = Beschriftung::zeilen(text, f, breite);
        QString zusammen;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            QVERIFY2(fm.horizontalAdvance(zeilen.at(i)) <= breite, qPrintable(zeilen.at(i)));
            QString z = zeilen.at(i);
            // A hyphen added at a syllable goes, the word's own stays.
            if (z.endsWith(QLatin1Char('-')) && !text.mid(zusammen.size()).startsWith(z))
                z.chop(1);
            zusammen += z;
            if (i + 1 < zeilen.size() && text.mid(zusammen.size()).startsWith(QLatin1Char(' ')))
                zusammen += QLatin1Char(' ');
        }
        QCOMPARE(zusammen.trimmed(), text.trimmed());
        const qint64 zeilenArbeit = Beschriftung::gemessen() - vorher;
        QVERIFY2(zeilenArbeit <= 20 * text.size(), qPrintable(QString::number(zeilenArbeit)));

        const qint64 davor = Beschriftung::gemessen();
        for (const QSize taste : {QSize(120, 80), QSize(240, 160)}) {
            const Beschriftung::Satz s = Beschriftung::setzen(text, f, taste, QSize(40, fm.height()));
            QVERIFY(!s.zeilen.isEmpty() && !s.passt);
            for (const QString &z : s.zeilen)
                QVERIFY2(QFontMetrics(s.schrift).horizontalAdvance(z) <= taste.width(), qPrintable(z));
        }
        const qint64 tastenArbeit = Beschriftung::gemessen() - davor;
        // A key shows a few lines of it: its work does not grow with the text at all.
        QVERIFY2(tastenArbeit <= 100000, qPrintable(QString::number(tastenArbeit)));
    }
};

QTEST_MAIN(TestSilbentrennung)
#include "tst_silbentrennung.moc"

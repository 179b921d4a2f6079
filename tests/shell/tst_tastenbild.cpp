#include "common/Bericht.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"
#include "order/Tastenraster.h"
#include "Tastenlesen.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// What the keys of a grid paint: two keys whose texts differ never draw the same lines, on menus
// of near twins made up from a seed (a failure names its seed, and the seed replays it).
namespace {

struct Karte {
    QStringList namen;
    QStringList nummern;
};

// A menu of near twins: a few dishes, each in variants that differ by a bracket, "mit"/"ohne", a
// size, a vintage, a long addition to the name, only the word that joins two side dishes; whole
// grids of them, with article numbers of five to eight digits.
Karte zwillinge(quint32 saat)
{
    QRandomGenerator z(saat);
    const auto eines = [&](const QStringList &l) { return l.at(z.bounded(int(l.size()))); };
    static const QStringList gerichte = {
        "Ražnjići", "Schweinekrustenbraten", "Nürnberger Rostbratwürste", "Schnitzel Wiener Art", "Pizza Margherita",
        "Chianti Classico DOCG", "Weißbier", "Flammkuchen Elsässer Art", "Hausgemachter Apfelstrudel",
        "Wildschweinrückenmedaillons", "Spaghetti alla Carbonara", "Grauburgunder Spätlese trocken", "Cappuccino",
        "Ćevapčići", "Leberkäsbrötchen"};
    static const QStringList klammern = {
        "(Schweinespieße, 3 Stück)", "(Hähnchenspieße, 3 Stück)", "(vom Schwein)", "(vom Kalb)", "(6 Stück)",
        "(8 Stück)", "(hausgemacht)", "(scharf)", "(vegetarisch)", "(Tomate, Mozzarella, Basilikum)",
        "(Tomate, Mozzarella, Rucola)"};
    static const QStringList beilagen = {"Zaziki & Đuveč-Reis", "Sahne", "Speck", "Ajvar", "Zwiebeln",
                                         "Knoblauch-Kräuterbutter", "Pommes frites", "Kartoffelsalat",
                                         "Pommes und Ketchup", "Pommes oder Ketchup", "Pommes & Ketchup"};
    static const QStringList groessen = {"klein", "groß", "Ø 26 cm", "Ø 32 cm", "0,2 l", "0,5 l", "0,75 l"};
    static const QStringList jahrgaenge = {"2018", "2019", "2020", "2021", "2022"};
    static const QStringList vorn = {"Original fränkischer", "Hausgemachter", "Gegrillter"};
    static const QStringList hinten = {"nach Art des Hauses mit Kräuterbutter und kleinem Salat",
                                       "vom Holzkohlegrill mit Beilagensalat", "aus dem Steinofen"};
    Karte k;
    QSet<QString> schon;
    const int anzahlGerichte = 1 + z.bounded(3);
    for (int g = 0; g < anzahlGerichte; ++g) {
        const QString gericht = eines(gerichte);
        // Which ways its variants differ, and what they share.
        const bool klammer = z.bounded(2), mitOhne = z.bounded(2), groesse = z.bounded(2), jahr = z.bounded(3) == 0,
                   lang = z.bounded(3) == 0;
        QString beilage = eines(beilagen);
        const QString anfang = eines(vorn), ende = eines(hinten);
        const int varianten = 2 + z.bounded(12);
        for (int v = 0; v < varianten && k.namen.size() < 30; ++v) {
            QStringList teile;
            if (lang && z.bounded(2))
                teile << anfang;
            teile << gericht;
            if (klammer)
                teile << eines(klammern);
            if (mitOhne) {
                // Side dishes that differ only by the word that joins them.
                if (beilage.contains("Ketchup"))
                    beilage = eines({"Pommes und Ketchup", "Pommes oder Ketchup", "Pommes & Ketchup"});
                teile << (z.bounded(2) ? "mit " : "ohne ") + beilage;
            }
            if (jahr)
                teile << eines(jahrgaenge);
            if (groesse)
                teile << eines(groessen);
            if (lang && z.bounded(2))
                teile << ende;
            const QString name = teile.join(QLatin1Char(' '));
            if (schon.contains(name.toLower()) && z.bounded(4))
                continue; // the same dish twice on a grid only now and then
            schon.insert(name.toLower());
            // Now and then typed again in capitals or with a blank too many: the same text.
            const int anders = z.bounded(16);
            k.namen << (anders == 0 ? name.toUpper() : anders == 1 ? QString(name).replace(" ", "  ") : name);
        }
    }
    std::shuffle(k.namen.begin(), k.namen.end(), z);
    // Some keys stay empty.
    for (qsizetype i = 0; i < k.namen.size(); ++i)
        if (z.bounded(12) == 0)
            k.namen.insert(i++, QString());
    for (qsizetype i = 0; i < k.namen.size(); ++i)
        k.nummern << QString::number(z.bounded(10000, 100000000));
    return k;
}

QString gleich(const QString &t)
{
    return t.simplified().toLower();
}

// How a key reads, without the marks of words left out and the sign before a figure ("Ø 32 cm"
// is "32 cm").
QString liest(const Beschriftung::Satz &s)
{
    static const QRegularExpression zeichen(QStringLiteral("[\u2026\u00F8\u2300]"));
    return Beschriftung::gelesen(s).remove(zeichen).simplified();
}

// Two keys of different text drawing the same lines or reading alike, a key below the row font or
// one that shows nothing but marks, a sign without its figure, a noun without its "mit" or "ohne".
// Whether a shortened caption could be read as another name: each of its pieces between the marks
// stands in that name, in order ("… mit Kartoffelsalat" and "Bratwurst mit Kartoffelsalat").
bool liestSichAls(const Beschriftung::Satz &s, const QString &name)
{
    const QString l = Beschriftung::einzeilig(s).toLower().replace(QChar(0x00A0), QLatin1Char(' ')).remove(QChar(0x00F8));
    if (!l.contains(QChar(0x2026)))
        return false;
    const QString t = QString(name).toLower().replace(QChar(0x00A0), QLatin1Char(' ')).remove(QChar(0x00F8)).simplified();
    qsizetype ab = 0;
    for (const QString &stueck : l.split(QChar(0x2026))) {
        const QString st = stueck.simplified();
        if (st.isEmpty())
            continue;
        ab = t.indexOf(st, ab);
        if (ab < 0)
            return false;
        ab += st.size();
    }
    return true;
}

QStringList maengel(const QStringList &namen, const QVector<Beschriftung::Satz> &s)
{
    QStringList m;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        if (namen.at(i).isEmpty())
            continue;
        if (!Steuerelemente::lesbar(s.at(i).schrift))
            m << QStringLiteral("\"%1\" unter der Zeilenschrift").arg(namen.at(i));
        if (liest(s.at(i)).isEmpty())
            m << QStringLiteral("\"%1\" zeigt nichts").arg(namen.at(i));
        for (const QString &f : Tastenlesen::maengel(namen.at(i), Beschriftung::einzeilig(s.at(i))))
            m << QStringLiteral("\"%1\" zeigt \"%2\": %3").arg(namen.at(i), s.at(i).zeilen.join(QLatin1Char('|')), f);
        for (qsizetype j = i + 1; j < namen.size(); ++j) {
            if (namen.at(j).isEmpty() || gleich(namen.at(i)) == gleich(namen.at(j)))
                continue;
            if (s.at(i).zeilen == s.at(j).zeilen || liest(s.at(i)) == liest(s.at(j)))
                m << QStringLiteral("\"%1\" und \"%2\" zeigen beide \"%3\"")
                         .arg(namen.at(i), namen.at(j), s.at(i).zeilen.join(QLatin1Char('|')));
            // A key that shows its whole name is not also what a shortened key of another says.
            for (const auto &[a, b] : {std::pair{i, j}, std::pair{j, i}})
                if (s.at(b).passt && !s.at(b).gekuerzt && liestSichAls(s.at(a), namen.at(b)))
                    m << QStringLiteral("\"%1\" zeigt \"%2\", was auch \"%3\" heißt")
                             .arg(namen.at(a), s.at(a).zeilen.join(QLatin1Char('|')), namen.at(b));
        }
    }
    return m;
}

} // namespace

class TestTastenbild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Bericht::schriftenEinrichten();
    }

    void zwillingeImRaster_data()
    {
        QTest::addColumn<quint32>("saat");
        for (quint32 saat = 1; saat <= 60; ++saat)
            QTest::addRow("%u", saat) << saat;
        // Grids that once drew two keys alike.
        for (quint32 saat : {128, 164, 268, 458, 588, 612, 803, 1140, 1154, 1165, 1172, 1536, 1739, 1930, 2332, 2408,
                             2615, 2644, 2721, 2725, 2754})
            QTest::addRow("%u", saat) << saat;
    }

    // No two keys of different text draw the same lines, at the smallest key and at 1920x1080.
    void zwillingeImRaster()
    {
        QFETCH(quint32, saat);
        const Karte k = zwillinge(saat);
        for (const QSize &schirm : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QVector<Beschriftung::Satz> s = Tastenraster::aufKleinstenTasten(k.namen, k.nummern, schirm);
            const QStringList m = maengel(k.namen, s);
            QVERIFY2(m.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(schirm.width()).arg(schirm.height())
                                             + m.join(QStringLiteral("; "))));
        }
    }

    // Twins that the grid's choices left alike: each shows the word in which its text differs from
    // the other's (whole, or broken at its syllables), and names its dish or says it has no room.
    void unterschiedGezeigt_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("merkmale");
        QTest::addColumn<QStringList>("nummern");
        QTest::newRow("Klammer") << QStringList{"Ražnjići (Schweinespieße, 3 Stück) mit Zaziki & Đuveč-Reis",
                                                "Ražnjići (Hähnchenspieße, 3 Stück) mit Zaziki & Đuveč-Reis"}
                                 << QStringList{"Schweinespieße", "Hähnchenspieße"} << QStringList{"10203", "10204"};
        // A grid where only "mit" and "ohne" tell two keys apart, and the long word after them
        // leaves no room for their dish.
        QTest::newRow("mit und ohne")
            << QStringList{"Grauburgunder Spätlese trocken (vegetarisch) ohne Knoblauch-Kräuterbutter",
                           "Leberkäsbrötchen ohne Zwiebeln 2019 groß",
                           "Leberkäsbrötchen mit Zwiebeln 2018 0,2 l",
                           "Grauburgunder Spätlese trocken (Tomate, Mozzarella, Basilikum) mit Knoblauch-Kräuterbutter",
                           "Grauburgunder Spätlese trocken (Tomate, Mozzarella, Basilikum) ohne Knoblauch-Kräuterbutter",
                           "Grauburgunder Spätlese trocken (6 Stück) ohne Knoblauch-Kräuterbutter",
                           "Leberkäsbrötchen ohne Zwiebeln 2019 Ø 26 cm",
                           "Grauburgunder Spätlese trocken (vegetarisch) mit Knoblauch-Kräuterbutter",
                           "Grauburgunder Spätlese trocken (scharf) ohne Knoblauch-Kräuterbutter",
                           "Leberkäsbrötchen ohne Zwiebeln 2018 0,75 l",
                           "Leberkäsbrötchen ohne Zwiebeln 2021 groß",
                           "Leberkäsbrötchen mit Zwiebeln 2018 Ø 32 cm",
                           "Grauburgunder Spätlese trocken (Hähnchenspieße, 3 Stück) ohne Knoblauch-Kräuterbutter"}
            << QStringList{"ohne", "", "", "", "", "", "", "mit", "", "", "", "", ""}
            << QStringList{"48213", "5531907", "90817", "771204", "31876540", "62014", "5102", "440981", "81233",
                           "3072214", "66120", "19921", "7345012"};
        // A key shortened to what another key shows whole would be read as that key.
        QTest::newRow("Beilage") << QStringList{"Apfelküchle mit Vanillesoße", "Apfelküchle mit Zimt und Zucker",
                                                "Dampfnudel mit Vanillesoße", "Dampfnudel mit Weinschaumsoße",
                                                "Kartoffelpuffer mit Apfelmus", "Kartoffelpuffer mit Räucherlachs",
                                                "Schweinebraten mit Kloß", "Schweinebraten mit Kartoffelsalat",
                                                "Bratwurst mit Kraut", "Bratwurst mit Kartoffelsalat"}
                                 << QStringList{"", "", "", "", "", "", "", "Schweinebraten", "", ""}
                                 << QStringList{"101001", "101002", "101003", "101004", "101005", "101006", "101007",
                                                "101008", "101009", "101010"};
        // One word of thousands of letters, told from its twin only far inside, where the key's
        // choices see neither.
        {
            QString wort;
            while (wort.size() < 4000)
                wort += QStringLiteral("Müller-");
            QString anders = wort;
            anders[2000] = QLatin1Char('X');
            QTest::newRow("ein langes Wort")
                << QStringList{wort, anders, wort + QStringLiteral(" Ende"), anders + QStringLiteral(" Ende")}
                << QStringList(4) << QStringList{"12345", "123456", "1234567", "12345678"};
        }
    }

    void unterschiedGezeigt()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, merkmale);
        QFETCH(QStringList, nummern);
        const QVector<Beschriftung::Satz> s = Tastenraster::aufKleinstenTasten(namen, nummern);
        const QStringList m = maengel(namen, s);
        QVERIFY2(m.isEmpty(), qPrintable(m.join(QStringLiteral("; "))));
        static const QRegularExpression trenner(QStringLiteral("[\\s\u2026(),]+"));
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const QString zeigt = Beschriftung::einzeilig(s.at(i));
            const QString wer = namen.at(i) + QStringLiteral(" zeigt \"") + s.at(i).zeilen.join(QLatin1Char('|')) + '"';
            if (merkmale.at(i).isEmpty())
                continue;
            QVERIFY2(zeigt.split(trenner, Qt::SkipEmptyParts).contains(merkmale.at(i)), qPrintable(wer));
            QVERIFY2(Beschriftung::nenntGericht(namen.at(i), zeigt) || s.at(i).ohneGericht, qPrintable(wer));
        }
    }
};

QTEST_MAIN(TestTastenbild)
#include "tst_tastenbild.moc"

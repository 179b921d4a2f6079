// The key dialog's "=>" proposals on menus of near twins, made by a seeded generator: every
// proposal stands whole on the key at 1024x768, reads like no other proposal of the menu, keeps
// what is served and what tells its dish from every other dish of the menu, leaves no small word
// hanging, and names its dish or the dialog says the key has no room for it.
#include "common/Bericht.h"
#include "common/Umbruchknopf.h"
#include "keyadmin/frmArtikelgruppetaste.h"
#include "order/Tastenraster.h"
#include "Tastenlesen.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// One dish of a generated menu: its name, the words that name the dish, and the parts of its name
// that change what is served.
struct Gericht {
    QString name;
    QStringList kopf;
    QStringList serviert;
};

struct Grund {
    QString name;
    QStringList kopf;
};

// A menu of near twins: a few dishes, each in several variants that differ in a bracket, "mit" or
// "ohne", a size, a vintage, a grade or a long tail, each with an article number of five to eight
// digits. The same seed makes the same menu.
QVector<Gericht> karte(quint32 saat, QStringList &plus)
{
    static const QVector<Grund> gruende = {
        {QStringLiteral("Pizza Margherita"), {QStringLiteral("Pizza"), QStringLiteral("Margherita")}},
        {QStringLiteral("Pizza Salami"), {QStringLiteral("Pizza"), QStringLiteral("Salami")}},
        {QStringLiteral("Ražnjići"), {QStringLiteral("Ražnjići")}},
        {QStringLiteral("Chianti Classico DOCG"), {QStringLiteral("Chianti")}},
        {QStringLiteral("Prosecco Valdobbiadene"), {QStringLiteral("Prosecco"), QStringLiteral("Valdobbiadene")}},
        {QStringLiteral("Espresso Macchiato"), {QStringLiteral("Espresso"), QStringLiteral("Macchiato")}},
        {QStringLiteral("Carpaccio di Manzo"), {QStringLiteral("Carpaccio")}},
        {QStringLiteral("Schnitzel Wiener Art"), {QStringLiteral("Schnitzel")}},
        {QStringLiteral("Grauburgunder Spätlese trocken"), {QStringLiteral("Grauburgunder")}},
        {QStringLiteral("Wildschweinrückenmedaillons"), {QStringLiteral("Wildschweinrückenmedaillons")}},
        {QStringLiteral("Hausgemachte Bandnudeln"), {QStringLiteral("Bandnudeln")}},
        {QStringLiteral("Weißbier"), {QStringLiteral("Weißbier")}},
        {QStringLiteral("Tiramisù della Casa"), {QStringLiteral("Tiramisù")}},
    };
    static const QStringList klammern = {QString(), QStringLiteral("(Schweinespieße, 3 Stück)"),
                                         QStringLiteral("(Hähnchenspieße, 3 Stück)"), QStringLiteral("(hausgemacht)"),
                                         QStringLiteral("(vegetarisch)")};
    static const QStringList beilagen = {QString(), QStringLiteral("mit Zaziki"), QStringLiteral("ohne Zaziki"),
                                         QStringLiteral("mit Sahne"), QStringLiteral("ohne Sahne"),
                                         QStringLiteral("& Parmigiano"), QStringLiteral("mit Pommes frites"),
                                         QStringLiteral("mit Bratkartoffeln & Salat")};
    static const QStringList groessen = {QString(), QStringLiteral("klein"), QStringLiteral("groß"),
                                         QStringLiteral("Ø 26 cm"), QStringLiteral("Ø 32 cm"), QStringLiteral("0,2 l"),
                                         QStringLiteral("0,5 l"), QStringLiteral("0,75 l")};
    static const QStringList jahrgaenge = {QString(), QStringLiteral("2019"), QStringLiteral("2020"),
                                           QStringLiteral("2021")};
    static const QStringList grade = {QString(), QStringLiteral("extra dry"), QStringLiteral("doppio"),
                                      QStringLiteral("Riserva")};
    static const QStringList schwaenze = {QString(), QStringLiteral("nach Art des Hauses"),
                                          QStringLiteral("vom Weingut Karl Heinz Johner, Kaiserstuhl")};
    QRandomGenerator z(saat);
    const auto eins = [&](const QStringList &l) { return l.at(int(z.bounded(quint32(l.size())))); };
    // The parts of a name in their order; twins differ in one or two of them.
    const QVector<QStringList> teile = {klammern, grade, beilagen, schwaenze, jahrgaenge, groessen};
    QVector<Gericht> k;
    QSet<QString> namen;
    const int anzahl = 3 + int(z.bounded(4u));
    for (int g = 0; g < anzahl; ++g) {
        const Grund &grund = gruende.at(int(z.bounded(quint32(gruende.size()))));
        QStringList fest;
        for (const QStringList &t : teile)
            fest << (z.bounded(5u) == 0 ? eins(t) : QString());
        const qsizetype a = z.bounded(quint32(teile.size())), b = z.bounded(quint32(teile.size()));
        const int varianten = 2 + int(z.bounded(4u));
        for (int v = 0, versuche = 0; v < varianten && versuche < 40; ++versuche) {
            QStringList wahl = fest;
            wahl[a] = eins(teile.at(a));
            if (z.bounded(2u) == 0)
                wahl[b] = eins(teile.at(b));
            const QString name = (QStringList{grund.name} + wahl).join(' ').simplified();
            if (namen.contains(name))
                continue;
            namen.insert(name);
            Gericht d{name, grund.kopf, {}};
            for (const QString &s : {wahl.at(1), wahl.at(4), wahl.at(5)})
                if (!s.isEmpty())
                    d.serviert << QString(s).remove(QStringLiteral("Ø "));
            if (wahl.at(0).contains(QStringLiteral("3 Stück")))
                d.serviert << QStringLiteral("3 Stück");
            k << d;
            ++v;
        }
    }
    QSet<QString> vergeben;
    while (plus.size() < k.size()) {
        const quint32 stellen = 5 + z.bounded(4u);
        const QString plu = QString::number(z.bounded(quint64(std::pow(10, stellen - 1)), quint64(std::pow(10, stellen))));
        if (!vergeben.contains(plu)) {
            vergeben.insert(plu);
            plus << plu;
        }
    }
    return k;
}

// The words of a caption or name, without brackets, quotes and commas.
QStringList woerter(const QString &t)
{
    static const QRegularExpression rand(QStringLiteral("[()\\[\\]\u201E\u201C\",;:]"));
    return QString(t).replace(QChar(0x00A0), QLatin1Char(' ')).remove(rand).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A proposal's faults against its dish's name: a sign without its figure, a noun without its "mit"
// or "ohne" (as a key's, Tastenlesen), a small word left hanging, a word that changes what is served missing, the dish not named (where the key has
// room for it, as the dialog's verdict says).
QStringList maengel(const Gericht &g, const QString &v, const QString &befund)
{
    QStringList m;
    const QStringList vw = woerter(v);
    const QStringList nw = woerter(g.name);
    m << Tastenlesen::maengel(g.name, v);
    static const QSet<QString> fuehren = {"mit", "ohne", "di", "della", "vom", "von", "nach", "des", "Ø", "al", "con"};
    static const QSet<QString> verbinden = {"&", "und", "e"};
    for (qsizetype i = 0; i < vw.size(); ++i) {
        const QString &x = vw.at(i);
        if (!fuehren.contains(x) && !verbinden.contains(x))
            continue;
        const qsizetype j = nw.indexOf(x);
        const bool rechts = i + 1 < vw.size() && j + 1 < nw.size() && vw.at(i + 1) == nw.at(j + 1);
        const bool links = i > 0 && j > 0 && vw.at(i - 1) == nw.at(j - 1);
        if (!rechts || (verbinden.contains(x) && !links))
            m << QStringLiteral("\"%1\" hängt").arg(x);
    }
    if (vw.value(0) != QStringLiteral("mit") && vw.value(0) != QStringLiteral("ohne") && fuehren.contains(vw.value(0)))
        m << QStringLiteral("beginnt mit \"%1\"").arg(vw.value(0));
    for (const QString &s : g.serviert)
        if (!QString(v).replace(QChar(0x00A0), QLatin1Char(' ')).contains(s))
            m << QStringLiteral("ohne \"%1\"").arg(s);
    bool kopf = false;
    for (const QString &k : g.kopf)
        for (const QString &w : vw)
            kopf = kopf || w == k || (w.endsWith(QChar(0x2026)) && w.size() > 6 && k.startsWith(w.chopped(1)));
    if (!kopf && !befund.contains(QLatin1String("kein Platz")))
        m << QStringLiteral("nennt das Gericht nicht, ohne es zu sagen");
    if (befund.startsWith(QLatin1String("Passt nicht")))
        m << QStringLiteral("steht nicht ganz");
    return m;
}

} // namespace

class TstVorschlagEigenschaften : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Bericht::schriftenEinrichten(); }

    // Every dish of the menu proposed in turn, as the key dialog does: the keys of its page (up
    // to 15 a page, the whole names until proposed) and every other dish of the menu.
    void zwillingskarten_data()
    {
        QTest::addColumn<quint32>("saat");
        // Seeds that once found a fault, and a few more.
        for (const quint32 s : {1u, 2u, 3u, 7u, 11u, 42u, 99u, 1234u, 2026u, 31337u})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }

    void zwillingskarten()
    {
        QFETCH(quint32, saat);
        QStringList plus;
        const QVector<Gericht> k = karte(saat, plus);
        QStringList alle;
        for (const Gericht &g : k)
            alle << g.name;
        QStringList fehler;
        QHash<QString, QString> gelesen;
        for (qsizetype von = 0; von < k.size(); von += 15) {
            QStringList raster = alle.mid(von, 15);
            const QStringList nummern = plus.mid(von, 15);
            QStringList vorschlaege;
            for (qsizetype i = 0; i < raster.size(); ++i) {
                QStringList gerichte = alle;
                gerichte.removeAt(von + i);
                const QString v = Tastenraster::vorschlagImRaster(alle.at(von + i), raster, nummern, i, gerichte);
                vorschlaege << v;
                // None: the whole name stays, and the dialog says that no shorter one stands.
                raster[i] = v.isEmpty() ? alle.at(von + i) : v;
            }
            const QVector<Beschriftung::Satz> s = Tastenraster::aufKleinstenTasten(raster, nummern);
            for (qsizetype i = 0; i < raster.size(); ++i) {
                const Gericht &g = k.at(von + i);
                const QString &v = vorschlaege.at(i);
                const QString befund = frmArtikelgruppetaste::befund(s.at(i), raster.at(i), g.name, v.isEmpty());
                const QString wer = g.name + QStringLiteral(" => \"") + v + QStringLiteral("\": ");
                if (v.isEmpty()) {
                    if (!befund.startsWith(QStringLiteral("Kein kürzerer Text")))
                        fehler << wer + befund;
                    continue;
                }
                for (const QString &m : maengel(g, v, befund))
                    fehler << wer + m;
                const QString l = Beschriftung::gelesen(s.at(i));
                if (gelesen.contains(l))
                    fehler << wer + QStringLiteral("liest sich wie ") + gelesen.value(l);
                gelesen.insert(l, g.name);
            }
        }
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("%1 Mängel bei Saat %2").arg(fehler.size()).arg(saat)));
    }

    // Dishes that a shortened key once served wrong, each with a look-alike on another page.
    void bekannteFaelle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("andere");
        // What the proposal must keep, in this order.
        QTest::addColumn<QStringList>("bleibt");
        // Where the key holds no more, the dish's word gives way and the dialog says so.
        QTest::addColumn<bool>("gericht");
        QTest::newRow("Riserva") << "Chianti Classico DOCG 2019 0,75 l Riserva"
                                 << QStringList{"Chianti Classico DOCG 2019 0,75 l", "Chianti Classico DOCG 2019 0,2 l"}
                                 << QStringList{"2019", "0,75 l", "Riserva"} << false;
        QTest::newRow("Riserva und Jahrgang") << "Chianti Classico DOCG Riserva 2019"
                                              << QStringList{"Chianti Classico DOCG 2019", "Chianti Classico DOCG Riserva 2020"}
                                              << QStringList{"Chianti", "Riserva", "2019"} << true;
        QTest::newRow("extra dry") << "Prosecco Valdobbiadene extra dry 0,75 l"
                                   << QStringList{"Prosecco Valdobbiadene brut 0,75 l", "Prosecco Valdobbiadene dry 0,75 l"}
                                   << QStringList{"Prosecco", "extra dry", "0,75 l"} << true;
        QTest::newRow("Durchmesser") << "Pizza Margherita mit Büffelmozzarella und frischem Basilikum Ø 26 cm"
                                     << QStringList{"Pizza Margherita mit Büffelmozzarella und frischem Basilikum Ø 32 cm",
                                                    "Pizza Salami mit Büffelmozzarella Ø 26 cm"}
                                     << QStringList{"Pizza", "Margherita", "Ø 26 cm"} << true;
        QTest::newRow("di und &") << "Carpaccio di Manzo & Parmigiano con Rucola e Limone"
                                  << QStringList{"Carpaccio di Salmone & Parmigiano con Rucola e Limone",
                                                 "Carpaccio di Manzo con Rucola"}
                                  << QStringList{"Manzo & Parmigiano"} << false;
        QTest::newRow("doppio") << "Espresso Macchiato doppio mit Hafermilch und Karamellsirup"
                                << QStringList{"Espresso Macchiato mit Hafermilch und Karamellsirup"}
                                << QStringList{"Espresso", "doppio"} << true;
        QTest::newRow("groß") << "Hausgemachte Bandnudeln mit Steinpilzen und Parmesan, groß"
                              << QStringList{"Hausgemachte Bandnudeln mit Steinpilzen und Parmesan, klein"}
                              << QStringList{"Bandnudeln", "groß"} << true;
        QTest::newRow("Rebsorte") << "Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,2 l"
                                  << QStringList{"Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,75 l",
                                                 "Weißburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,2 l"}
                                  << QStringList{"Grauburgunder", "2021", "0,2 l"} << true;
    }

    void bekannteFaelle()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, andere);
        QFETCH(QStringList, bleibt);
        QFETCH(bool, gericht);
        const QString plu = QStringLiteral("4711001");
        // On a page of its own: what tells it apart comes from the menu alone.
        const QString v = Tastenraster::vorschlagImRaster(name, {QString()}, {plu}, 0, andere);
        const Beschriftung::Satz s = Tastenraster::aufKleinsterTaste(v, plu);
        QVERIFY2(!v.isEmpty() && s.passt, qPrintable(v));
        QVERIFY2(v != name, qPrintable(v));
        qsizetype ab = 0;
        for (const QString &b : bleibt) {
            ab = QString(v).replace(QChar(0x00A0), QLatin1Char(' ')).indexOf(b, ab);
            QVERIFY2(ab >= 0, qPrintable(v + QStringLiteral(" ohne ") + b));
        }
        static const QSet<QString> kopf = {"Chianti", "Prosecco", "Pizza", "Margherita", "Carpaccio", "Espresso", "Bandnudeln",
                                           "Grauburgunder"};
        Gericht g{name, QStringList(kopf.cbegin(), kopf.cend()), {}};
        const QString befund = frmArtikelgruppetaste::befund(s, v, name, false);
        QCOMPARE(maengel(g, v, befund), QStringList());
        QVERIFY2(befund.startsWith(QStringLiteral("Steht ganz auf der Taste.")), qPrintable(befund));
        QCOMPARE(befund.contains(QStringLiteral("kein Platz")), !gericht);
    }

    // A name whose figures alone fill the key: no proposal, and the dialog says that no shorter
    // text keeps them; a difference that leaves no room for the dish: the dialog says so.
    void keinVorschlag()
    {
        const QString name = QStringLiteral("Menü 2021 für 2 Personen: 4 Gänge, 0,75 l Riserva 2019, 2 Espressi doppio, "
                                            "1 Grappa 0,02 l");
        const QString v = Tastenraster::vorschlagImRaster(name, {QString()}, {QStringLiteral("12345678")}, 0,
                                                          {QString(name).replace(QStringLiteral("2021"), QStringLiteral("2022"))});
        QCOMPARE(v, QString());
        const Beschriftung::Satz s = Tastenraster::aufKleinsterTaste(name, QStringLiteral("12345678"));
        QVERIFY(!s.passt);
        QVERIFY(frmArtikelgruppetaste::befund(s, name, name, true).startsWith(QStringLiteral("Kein kürzerer Text steht ganz")));
        QVERIFY(frmArtikelgruppetaste::befund(s, name, name, false).startsWith(QLatin1String("Passt nicht ganz")));
        const Beschriftung::Satz ohne = Tastenraster::aufKleinsterTaste(QStringLiteral("2 Espressi doppio"), QStringLiteral("1"));
        QVERIFY(frmArtikelgruppetaste::befund(ohne, QStringLiteral("2 Espressi doppio"), name, false)
                    .endsWith(QStringLiteral("Für das Gericht selbst ist kein Platz: die Taste zeigt nur, was sie von den "
                                            "anderen Tasten unterscheidet.")));
    }
};

QTEST_MAIN(TstVorschlagEigenschaften)
#include "tst_vorschlag_eigenschaften.moc"

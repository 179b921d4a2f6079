/*
 * Builds, on each call, six menu pages in a fixed order, each a main key caption with its dishes
 * in key order. Every dish's article number is derived from its page's start number and its place
 * on the page, so the data holds only captions, start numbers and names. The pages are plain
 * values built afresh each time, and nothing is kept between calls.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The menu of a Franconian inn with a grill corner, as its owner typed it: dishes that differ in
// one small word, sizes, vintages, quoted names, units in brackets, long compounds, article
// numbers of five to eight digits. One main key per page, the dishes' whole names as captions.
namespace FraenkischeKarte {

// One article key: its article number as decimal text and the dish's whole name, which serves as
// the key's caption.
struct Gericht {
    // plu is written by QString::number, so it has no leading zeros and its length follows from
    // the page's start number: 10100 gives five digits, 23000100 gives eight.
    QString plu, name;
};
// One main key and the article keys it opens.
struct Seite {
    // Caption of the main key, in some cases long and holding ampersands, German quotation marks
    // or an en dash, as the page captions below show.
    QString haupttaste;
    // Dishes in the order their names are passed to seite, which is also the rising order of their
    // article numbers.
    QVector<Gericht> gerichte;
};

// The pages' number ranges are 10100–10233, 4711000–4711119, 23000100–23000233, 30010–30115,
// 502000–502091 and 61000–61126. No range overlaps another, so each article number names exactly
// one dish across all six pages.
inline QVector<Seite> seiten()
{
    // Makes one page: the name at index i gets the number erste + 7·i, so numbers within a page
    // rise by seven and never repeat. Example: on Vom Grill, which starts at 4711000, the third
    // name (i = 2) gets 4711014.
    const auto seite = [](const QString &haupttaste, int erste, const QStringList &namen) {
        // The page starts with no dishes, and the loop appends them in the order of the names.
        Seite s{haupttaste, {}};
        // The qsizetype index is cast to int for the sum. The largest value reached, 23000100 +
        // 19·7 = 23000233, lies well inside the range of int.
        for (qsizetype i = 0; i < namen.size(); ++i)
            s.gerichte.append({QString::number(erste + int(i) * 7), namen.at(i)});
        return s;
    };
    // Page sizes are 20, 18, 20, 16, 14 and 19 dishes, so each range above ends at its start plus
    // seven times (size − 1).
    return {
        seite(QStringLiteral("Brotzeit & Vesper"), 10100,
              {QStringLiteral("Knoblauch-Fladenbrot mit Ajvar"), QStringLiteral("Knoblauch-Fladenbrot ohne Ajvar"),
               QStringLiteral("Obatzda mit Zwiebeln"), QStringLiteral("Obatzda ohne Zwiebeln, mit Radieschen & Brezel"),
               QStringLiteral("Stadtwurst mit Essig & Öl und Bauernbrot"),
               QStringLiteral("Stadtwurst mit Musik (Zwiebeln, Essig & Öl)"),
               QStringLiteral("Leberkäsbrötchen mit süßem Senf"), QStringLiteral("Leberkäsbrötchen mit scharfem Senf"),
               QStringLiteral("Brotzeitteller \u201EFränkische Schweiz\u201C für 2 Personen"),
               QStringLiteral("Brotzeitteller \u201EFränkische Schweiz\u201C für 4 Personen"),
               QStringLiteral("Presssack rot mit Zwiebeln & Bauernbrot"),
               QStringLiteral("Presssack weiß mit Zwiebeln & Bauernbrot"),
               QStringLiteral("Gerupfter (Obatzda) mit Brezel, klein"), QStringLiteral("Gerupfter (Obatzda) mit Brezel, groß"),
               QStringLiteral("Bratwurstsulze mit Bratkartoffeln"),
               QStringLiteral("Schwarzgeräuchertes mit Meerrettich & Bauernbrot"), QStringLiteral("Brezel"),
               QStringLiteral("Brezel mit Butter"), QStringLiteral("Käsebrot mit Gurke"),
               QStringLiteral("Schinkenbrot mit Gurke")}),
        seite(QStringLiteral("Vom Grill"), 4711000,
              {QStringLiteral("Nürnberger Rostbratwürste (6 Stück) mit Sauerkraut"),
               QStringLiteral("Nürnberger Rostbratwürste (8 Stück) mit Sauerkraut"),
               QStringLiteral("Nürnberger Rostbratwürste (12 Stück) mit Kartoffelsalat"),
               QStringLiteral("Fränkische Bratwürste (2 Stück) mit Sauerkraut & Brot"),
               QStringLiteral("Ćevapčići (10 Stück) mit Pommes & Ajvar"),
               QStringLiteral("Ćevapčići (6 Stück) mit Reis & Ajvar"),
               QStringLiteral("Schweinespieße vom Grill mit Pommes"), QStringLiteral("Hähnchenspieße vom Grill mit Pommes"),
               QStringLiteral("Hähnchenspieße vom Grill mit Reis"),
               QStringLiteral("Rumpsteak 200 g mit Kräuterbutter & Pommes"),
               QStringLiteral("Rumpsteak 300 g mit Kräuterbutter & Pommes"),
               QStringLiteral("Schweinehalssteak vom Grill mit Krautsalat"),
               QStringLiteral("Grillteller \u201EZehnthof\u201C für 1 Person"),
               QStringLiteral("Grillteller \u201EZehnthof\u201C für 2 Personen"),
               QStringLiteral("Halbes Hähnchen vom Grill mit Pommes"), QStringLiteral("Ganzes Hähnchen vom Grill mit Pommes"),
               QStringLiteral("Maiskolben vom Grill mit Kräuterbutter"),
               QStringLiteral("Grillgemüse mit Schafskäse (vegetarisch)")}),
        seite(QStringLiteral("Fränkische Hauptgerichte"), 23000100,
              {QStringLiteral("Schweinekrustenbraten mit Soße & zwei Kartoffelklößen"),
               QStringLiteral("Schweinekrustenbraten mit Soße & Kartoffel-Gurkensalat"),
               QStringLiteral("Schweineschäufele mit Kloß & Blaukraut"),
               QStringLiteral("Schäufele mit zwei Klößen & Wirsing"),
               QStringLiteral("Karpfen gebacken, halb, mit Kartoffelsalat"),
               QStringLiteral("Karpfen gebacken, ganz, mit Kartoffelsalat"),
               QStringLiteral("Karpfen blau, halb, mit Salzkartoffeln"),
               QStringLiteral("Schnitzel Wiener Art vom Schwein mit Pommes"),
               QStringLiteral("Schnitzel Wiener Art vom Kalb mit Pommes"),
               QStringLiteral("Schnitzel Wiener Art vom Schwein mit Kartoffelsalat"),
               QStringLiteral("Cordon bleu vom Schwein mit Pommes"),
               QStringLiteral("Sauerbraten mit Klößen & Rotkohl, kleine Portion"),
               QStringLiteral("Sauerbraten mit Klößen & Rotkohl, große Portion"),
               QStringLiteral("Ochsenbrust mit Meerrettich & Salzkartoffeln"),
               QStringLiteral("Hausgemachte Käsespätzle mit Röstzwiebeln"),
               QStringLiteral("Hausgemachte Käsespätzle ohne Röstzwiebeln"),
               QStringLiteral("Kinderschnitzel (klein) mit Pommes"),
               QStringLiteral("Tagesgericht \u201EVom Metzger\u201C laut Tafel"),
               QStringLiteral("Krautwickel mit Kartoffelbrei"), QStringLiteral("Rinderroulade mit Kloß & Rotkohl")}),
        seite(QStringLiteral("Bier vom Fass & Flaschenbiere \u2013 Kellerbier Zehnthof"), 30010,
              {QStringLiteral("Zehnthof Kellerbier vom Holzfass 0,3 l"),
               QStringLiteral("Zehnthof Kellerbier vom Holzfass 0,5 l"),
               QStringLiteral("Zehnthof Kellerbier vom Holzfass 1,0 l (Maß)"), QStringLiteral("Bockbier dunkel 0,5 l"),
               QStringLiteral("Bockbier hell 0,5 l"), QStringLiteral("Rauchbier \u201ESchlenkerla\u201C Märzen 0,5 l"),
               QStringLiteral("Rauchbier \u201ESchlenkerla\u201C Urbock 0,5 l"), QStringLiteral("Weißbier hell 0,5 l"),
               QStringLiteral("Weißbier dunkel 0,5 l"), QStringLiteral("Weißbier alkoholfrei 0,5 l"),
               QStringLiteral("Pils vom Fass 0,3 l"), QStringLiteral("Pils vom Fass 0,5 l"),
               QStringLiteral("Radler süß 0,5 l"), QStringLiteral("Radler sauer 0,5 l"),
               QStringLiteral("Landbier ungespundet 0,5 l"), QStringLiteral("Hefeweizen Flasche 0,5 l")}),
        seite(QStringLiteral("Frankenwein vom Weingut"), 502000,
              {QStringLiteral("Silvaner Kabinett trocken 2021 0,25 l"),
               QStringLiteral("Silvaner Kabinett trocken 2021 0,75 l"),
               QStringLiteral("Silvaner Kabinett trocken 2022 0,75 l"),
               QStringLiteral("Müller-Thurgau Qualitätswein 2022 0,25 l"),
               QStringLiteral("Müller-Thurgau Qualitätswein 2022 0,75 l"),
               QStringLiteral("Bacchus Spätlese \u201EEscherndorfer Lump\u201C 2020 0,75 l"),
               QStringLiteral("Bacchus Spätlese \u201EEscherndorfer Lump\u201C 2021 0,75 l"),
               QStringLiteral("Domina Rotwein trocken 2019 0,25 l"), QStringLiteral("Domina Rotwein trocken 2019 0,75 l"),
               QStringLiteral("Rotling (Schillerwein) 0,25 l"), QStringLiteral("Weinschorle süß 0,5 l"),
               QStringLiteral("Weinschorle sauer 0,5 l"), QStringLiteral("Glühwein mit Schuss"),
               QStringLiteral("Glühwein ohne Schuss")}),
        seite(QStringLiteral("Heißes, Süßes & Suppen"), 61000,
              {QStringLiteral("Türkischer Mokka, mit Zucker"), QStringLiteral("Türkischer Mokka, ohne Zucker"),
               QStringLiteral("Kaffee Crema, Tasse"), QStringLiteral("Kaffee Crema, Kännchen"),
               QStringLiteral("Cappuccino klein"), QStringLiteral("Cappuccino groß"),
               QStringLiteral("Tee \u201EEarl Grey\u201C"), QStringLiteral("Tee \u201EPfefferminz\u201C"),
               QStringLiteral("Apfelküchle mit Vanilleeis"), QStringLiteral("Apfelküchle mit Vanillesoße"),
               QStringLiteral("Hausgemachter Apfelstrudel mit Sahne"),
               QStringLiteral("Hausgemachter Apfelstrudel mit Vanilleeis & Sahne"),
               QStringLiteral("Dampfnudel mit Vanillesoße"), QStringLiteral("Eis (3 Kugeln) nach Wahl"),
               QStringLiteral("Tagessuppe laut Tafel"), QStringLiteral("Leberknödelsuppe"), QStringLiteral("Flädlesuppe"),
               QStringLiteral("Palatschinken mit Marmelade"), QStringLiteral("Palatschinken mit Nutella")}),
    };
}

} // namespace FraenkischeKarte

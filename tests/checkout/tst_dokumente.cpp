/*
 * Prints every document the till produces with its largest figures and longest texts, then reads
 * each PDF back with pdftotext into words with boxes: tickets, cancellation note, interim bill,
 * receipt, invoice, both reprints, and the waiter and turnover reports. lesen turns the bbox
 * output into a Seite whose words are ordered line by line from the left. neue hands each test
 * only the documents printed since its last call, counted in m_gelesen, and pruefen checks that
 * listed figures and words stand whole, that no two words overlap and that none leaves the page.
 * Rows go straight into the database through zeile, buchen and archivieren, so every document
 * prints from exactly these lines and bills. Some cases also render a page to an image or measure
 * text with the report font to check frames and columns.
 */
#include "checkout/ReportAbrechnung.h"
#include "checkout/ReportRechnung.h"
#include "checkout/ReportZwischensumme.h"
#include "common/Bericht.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "LangeKarte.h"
#include "order/Bons.h"
#include "reports/ReportKellnerBericht.h"
#include "reports/ReportUmsatzbericht.h"
#include "reports/ReportUmsatzberichtDetails.h"
#include "Testdaten.h"
#include "Testinstallation.h"

#include <QImage>
#include <QRegularExpression>
#include <QtTest>

// Every printed document with the largest figures it must hold (five-digit quantities with sign
// and "x", eight-character article numbers, amounts of 99.999,99) and long texts, read back from
// the PDF: each figure stands whole, each word of a name stays whole, no two words print over
// each other and nothing leaves the 80 mm roll.

namespace {

// A dish name of many words; each word must stay whole wherever the name wraps.
const QString Name = QStringLiteral("Zwiebelrostbraten mit Bratkartoffeln, Speckbohnen und Röstzwiebeln vom Holzkohlegrill");
// Long enough to need several lines on the roll.
const QString Adresse = QStringLiteral(
    "Hotel Restaurant Velmora am Marktplatz, Hauptstraße 123, 12345 Musterstadt-Nord, Telefon 01234 567890-12");
const QString Firma = QStringLiteral("Hotel Restaurant Velmora am Marktplatz und Landgasthof zur Goldenen Gans");
// Eight characters: the widest article number.
const QString Nummer = QStringLiteral("12345678");

// A piece of a word broken at a syllable ends in the hyphen the break printed.
QString getrennt(QString stueck, const QString &ganz)
{
    // Only a hyphen the whole word lacks counts as printed by the break: "Ab-" of "Abcd" becomes
    // "Ab", while a piece ending in a hyphen the word really has keeps it.
    if (stueck.endsWith(QLatin1Char('-')) && !ganz.contains(stueck))
        stueck.chop(1);
    return stueck;
}

struct Wort {
    QRectF r; // points
    QString text;
};

struct Seite {
    // Page size in points; stays empty when the page element is not found.
    QSizeF groesse;
    QList<Wort> woerter;
    // The words joined by single blanks in their stored order, which lesen makes the reading
    // order.
    QString text() const
    {
        QStringList t;
        for (const Wort &w : woerter)
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
};

// Undoes the escapes in pdftotext's HTML-like output; &amp; comes last, so a printed "&lt;",
// written as "&amp;lt;", is not turned into "<".
QString entitaeten(QString s)
{
    return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The words of a one-page PDF with their boxes, as pdftotext finds them.
Seite lesen(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits at most 30 s; a missing or slow tool leaves the output empty, and the checks then fail
    // on the missing words.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    Seite s;
    static const QRegularExpression seite(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Only the first page element is read.
    const auto m = seite.match(html);
    if (m.hasMatch())
        s.groesse = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto w = it.next();
        // The box from its two corners, and the word with its entities decoded.
        s.woerter << Wort{QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                          entitaeten(w.captured(5))};
    }
    // In the order a cook reads the roll, line by line from the left: pdftotext's own order takes
    // a column of words below one another as a block of its own.
    std::stable_sort(s.woerter.begin(), s.woerter.end(),
                     [](const Wort &a, const Wort &b) { return a.r.center().y() < b.r.center().y(); });
    // Groups words whose centres lie less than 3 points below the group's first word: centres at
    // 100,0, 101,5 and 102,9 form one line, and one at 103,2 starts the next.
    for (qsizetype anfang = 0; anfang < s.woerter.size();) {
        qsizetype ende = anfang + 1;
        while (ende < s.woerter.size() && s.woerter.at(ende).r.center().y() - s.woerter.at(anfang).r.center().y() < 3)
            ++ende;
        // Within a line, left to right; the sort is stable, so equal left edges keep their order.
        std::stable_sort(s.woerter.begin() + anfang, s.woerter.begin() + ende,
                         [](const Wort &a, const Wort &b) { return a.r.left() < b.r.left(); });
        anfang = ende;
    }
    return s;
}

// One line for waiter Chef at table 12, station Gastraum, on a fixed day and time; werte fills the
// eleven '?' in column order, from RegID to Extra.
void zeile(const QString &tabelle, const QVariantList &werte)
{
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO %1 (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, PLU_ID, "
                       "Menge, Menge_Text, Gericht, EPREIS, GPREIS, Extra, Datum, Zeit) "
                       "VALUES (?, 'Chef', 'Gastraum', '12', 'Neu', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-12-14', '11:00:00')")
            .arg(tabelle),
        werte);
}

// A dish (its RegID is its own ID) or, with dish > 0, an extra line of that dish.
qint64 buchen(const QString &tabelle, const QString &klasse, const QString &plu, qint64 menge, const QString &gericht,
              const QString &preis, const QString &gesamt, qint64 gericht_id = 0, const QString &idwg = QStringLiteral("Speisen"))
{
    const bool extra = gericht_id > 0;
    // A dish's quantity as text, 12345 as "12345x"; an extra has none, since its name already
    // holds it ("+ 12345x Pommes").
    const QString mengeText = extra ? QString() : QString::number(menge) + QLatin1Char('x');
    // An extra points its RegID at its dish and keeps the article number only in PLU_ID; a dish
    // leaves RegID empty and sets PLU.
    zeile(tabelle, {extra ? QVariant(gericht_id) : QVariant(), klasse, idwg, extra ? QString() : plu, plu, menge,
                    mengeText, gericht, preis, gesamt, extra ? QStringLiteral("Ja") : QStringLiteral("Nein")});
    const qint64 id = Datenbank::instanz().letzteId();
    // A dish takes its own ID as RegID, so extras booked later can name it and print under it.
    if (!extra)
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE %1 SET RegID = ID WHERE ID = ?").arg(tabelle), {id});
    // Returned so an extra can name this dish.
    return id;
}

// Bill 1 of table 12 of the open lines, of the total given, paid by BAR and GUTSCHEIN as given.
void archivieren(const QString &gesamt, const QString &bar, const QString &gutschein)
{
    // Copies every open line, in booking order, as the lines of bill 1; the open lines stay, so
    // receipt and invoice can still be printed from them.
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, Menge, PLU, Gericht, EPREIS, "
                       "GPREIS, Datum, Zeit) SELECT 1, Station, Tisch, Kellner, IDWG, Menge, PLU, Gericht, EPREIS, "
                       "GPREIS, Datum, Zeit FROM OffeneTische ORDER BY ID"));
    // The overview row of bill 1, with its own day and time, the given total, cash and voucher
    // parts, and an empty card part.
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, "
                       "GUTSCHEIN, Beleg, Gesamt) VALUES (1, '2026-12-13', '12:00:00', 'Gastraum', 'Chef', '12', ?, '', ?, "
                       "'Rechnung', ?)"),
        {bar, gutschein, gesamt});
}

// Bill 1 of table 12 with the largest amounts: the long dish 12345 times and a dish at 99.999,99,
// paid by BAR and GUTSCHEIN as given.
void grosseRechnung(const QString &bar, const QString &gutschein)
{
    // 12345 × 8,10 = 99.994,50, under the long name and the eight-digit number.
    buchen(QStringLiteral("OffeneTische"), QStringLiteral("Küchendrucker"), Nummer, 12345, Name, QStringLiteral("8,10"),
           QStringLiteral("99994,50"));
    // The largest unit price with the widest number; together with the line above, 199.994,49.
    buchen(QStringLiteral("OffeneTische"), QStringLiteral("Küchendrucker"), QStringLiteral("99999999"), 1,
           QStringLiteral("Tafelspitz"), QStringLiteral("99999,99"), QStringLiteral("99999,99"));
    archivieren(QStringLiteral("199994,49"), bar, gutschein);
}

} // namespace

class TestDokumente : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;
    // How many of the installation's documents neue has already read; init resets it with each new
    // installation.
    int m_gelesen = 0;

    // The documents printed since the last call, read back.
    QList<Seite> neue()
    {
        const QStringList d = m_inst->dokumente();
        QList<Seite> s;
        // Reads only the documents after m_gelesen, so each call returns the prints made since the
        // previous one.
        for (int i = m_gelesen; i < d.size(); ++i)
            s << lesen(d.at(i));
        m_gelesen = int(d.size());
        return s;
    }

    // Each of these stands as one whole word; every word of the long texts is whole; words do not
    // overlap and stay on the page.
    static void pruefen(const Seite &s, const QString &titel, const QStringList &ganz)
    {
        const QString text = s.text();
        // The title may stand anywhere in the text.
        QVERIFY2(text.contains(titel), qPrintable(titel + QStringLiteral(": ") + text));
        QStringList woerter;
        for (const Wort &w : s.woerter)
            woerter << w.text;
        // Each entry must be one word on its own: a figure broken over two lines, or run together
        // with a neighbour, fails here.
        for (const QString &g : ganz)
            QVERIFY2(woerter.contains(g), qPrintable(titel + QStringLiteral(": \"") + g + QStringLiteral("\" fehlt in ") + text));
        for (int i = 0; i < s.woerter.size(); ++i) {
            const Wort &a = s.woerter.at(i);
            // Inside the page width, with half a point of slack for rounding in the boxes.
            QVERIFY2(a.r.left() >= 0 && a.r.right() <= s.groesse.width() + 0.5,
                     qPrintable(titel + QStringLiteral(": ") + a.text + QStringLiteral(" ausserhalb der Seite")));
            for (int j = i + 1; j < s.woerter.size(); ++j) {
                const Wort &b = s.woerter.at(j);
                const QRectF x = a.r.intersected(b.r);
                // An overlap counts only when the boxes share more than half a point across and
                // more than half the lower word's height, so words that merely touch, or lines
                // whose boxes graze, pass.
                const bool ueber = x.width() > 0.5 && x.height() > 0.5 * std::min(a.r.height(), b.r.height());
                QVERIFY2(!ueber, qPrintable(titel + QStringLiteral(": \"") + a.text + QStringLiteral("\" über \"") + b.text
                                            + QStringLiteral("\"")));
            }
        }
    }

    // Empty pieces from double blanks are dropped.
    static QStringList worte(const QString &t) { return t.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }

    void init()
    {
        m_inst = Testdaten::installationAmTisch(QStringLiteral("12"));
        m_gelesen = 0;
        // Set after the installation is made, so every document prints these long texts.
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::Firmenadresse), Adresse);
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::Firmenname), Firma);
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::Steuernummer), QStringLiteral("123/456/78901"));
    }
    void cleanup() { m_inst.reset(); }

    // Tickets and cancellation note: the figures whole, and every extra right under its dish
    // although it was booked after the next dish.
    void bonsUndStornozettel()
    {
        const QString kueche = QStringLiteral("Küchendrucker");
        // For the bar printer, as a drink: 12345 × 8,10 = 99994,50 under the long name.
        buchen(QStringLiteral("OffeneTische"), QStringLiteral("Thekendrucker"), Nummer, 12345, Name, QStringLiteral("8,10"),
               QStringLiteral("99994,50"), 0, QStringLiteral("Getränke"));
        const qint64 a = buchen(QStringLiteral("OffeneTische"), kueche, Nummer, 12345, QStringLiteral("Gulasch"),
                                QStringLiteral("8,10"), QStringLiteral("99994,50"));
        const qint64 b = buchen(QStringLiteral("OffeneTische"), kueche, QStringLiteral("110"), 1,
                                QStringLiteral("Rouladen"), QStringLiteral("99999,99"), QStringLiteral("99999,99"));
        // Extra of the first dish, booked after the second dish; it must still print right under
        // its own dish.
        buchen(QStringLiteral("OffeneTische"), kueche, QStringLiteral("155"), 12345, QStringLiteral("+ 12345x Pommes"),
               QStringLiteral("8,10"), QStringLiteral("99994,50"), a);
        buchen(QStringLiteral("OffeneTische"), kueche, QStringLiteral("156"), 1, QStringLiteral("+ 1x Kräuterbutter"),
               QStringLiteral("1,50"), QStringLiteral("1,50"), b);

        // Cancelled dish with a negative quantity, printed as "-12345x".
        const qint64 s1 = buchen(QStringLiteral("StornosTemporaer"), kueche, Nummer, -12345, QStringLiteral("Sülze"),
                                 QStringLiteral("8,10"), QStringLiteral("99994,50"));
        const qint64 s2 = buchen(QStringLiteral("StornosTemporaer"), kueche, QStringLiteral("111"), -1,
                                 QStringLiteral("Haxe"), QStringLiteral("99999,99"), QStringLiteral("99999,99"));
        // The extras of the cancelled dishes are again booked after both dishes.
        buchen(QStringLiteral("StornosTemporaer"), kueche, QStringLiteral("157"), -12345, QStringLiteral("+ -12345x Knödel"),
               QStringLiteral("8,10"), QStringLiteral("99994,50"), s1);
        buchen(QStringLiteral("StornosTemporaer"), kueche, QStringLiteral("158"), -1, QStringLiteral("+ -1x Soße"),
               QStringLiteral("1,00"), QStringLiteral("1,00"), s2);
        // A drink cancelled after the food still comes first.
        buchen(QStringLiteral("StornosTemporaer"), kueche, QStringLiteral("17"), -1, QStringLiteral("Pils"),
               QStringLiteral("2,90"), QStringLiteral("2,90"), 0, QStringLiteral("Getränke"));

        // One document per call, in call order: bar ticket, kitchen ticket, kitchen cancellation
        // note.
        ReportTheke::instanz().TischNeuesGericht(QStringLiteral("Thekendrucker"), QStringLiteral("Thekenbon"));
        ReportKueche::instanz().TischNeuesGericht(kueche, QStringLiteral("Küchenbon"));
        ReportStornozettel::instanz().Stornozettel(kueche, QStringLiteral("Storno-Küche"));
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 3);

        // The bar ticket carries the long name; each of its words must stay whole.
        pruefen(s.at(0), QStringLiteral("Thekenbon"), QStringList{QStringLiteral("12345x"), QStringLiteral("99994,50")} + worte(Name));
        pruefen(s.at(1), QStringLiteral("Küchenbon"),
                {QStringLiteral("12345x"), Nummer, QStringLiteral("99994,50"), QStringLiteral("99999,99")});
        pruefen(s.at(2), QStringLiteral("Storno-Küche"),
                {QStringLiteral("-12345x"), Nummer, QStringLiteral("99994,50"), QStringLiteral("99999,99")});

        // True when each part first occurs after the previous one; a missing part gives -1, which
        // comes after nothing, so the order fails.
        auto folge = [](const Seite &seite, const QStringList &teile) {
            const QString text = seite.text();
            qsizetype pos = -1;
            for (const QString &t : teile) {
                const qsizetype p = text.indexOf(t);
                if (p <= pos)
                    return false;
                pos = p;
            }
            return true;
        };
        // Each extra sits under its own dish.
        QVERIFY2(folge(s.at(1), {QStringLiteral("Gulasch"), QStringLiteral("Pommes"), QStringLiteral("Rouladen"),
                                 QStringLiteral("Kräuterbutter")}),
                 qPrintable(s.at(1).text()));
        // The drink first, then each cancelled dish followed by its extra.
        QVERIFY2(folge(s.at(2), {QStringLiteral("Pils"), QStringLiteral("Sülze"), QStringLiteral("Knödel"),
                                 QStringLiteral("Haxe"), QStringLiteral("Soße")}),
                 qPrintable(s.at(2).text()));
    }

    // Receipt, invoice, interim bill and both reprints: quantities, article numbers, unit prices
    // in the currency form and line totals whole; the address whole on further lines; the firm's
    // name inside its box.
    void rechnungen()
    {
        // The whole total is paid in cash, with no voucher.
        grosseRechnung(QStringLiteral("199994,49"), QStringLiteral(""));

        // Five documents in this order: interim bill, receipt, invoice, then both reprints of bill
        // 1.
        ReportZwischensumme::instanz().Zwischensumme();
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(QStringLiteral("12"), QStringLiteral("Peldenbon")));
        QVERIFY(ReportRechnung::instanz().Rechnung(QStringLiteral("12")));
        ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(1);
        ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(1);
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 5);

        // Quantity, unit price in currency form, both line totals, and the total with a thousands
        // point.
        const QStringList figuren{QStringLiteral("12345"), QStringLiteral("99.999,99"), QStringLiteral("99994,50"),
                                  QStringLiteral("99999,99"), QStringLiteral("199.994,49")};
        const QStringList texte = worte(Name) + worte(Adresse);
        // Only the interim bill shows article numbers.
        pruefen(s.at(0), QStringLiteral("Zwischensumme"), figuren + texte + QStringList{Nummer, QStringLiteral("99999999")});
        pruefen(s.at(1), QStringLiteral("Abrechnung"), figuren + texte);
        // The invoices also print the firm's name.
        pruefen(s.at(2), QStringLiteral("Rechnung"), figuren + texte + worte(Firma));
        pruefen(s.at(3), QStringLiteral("Abrechnung"), figuren + texte);
        pruefen(s.at(4), QStringLiteral("Rechnung"), figuren + texte + worte(Firma));

        // The firm's name stays inside "Ort der Bewirtung": the box's left edge runs beside its
        // last line and its bottom edge lies below it.
        for (int i : {2, 4}) {
            // m_gelesen was 0 before neue, so document i here is page i of s: the two invoices.
            const QString pdf = m_inst->dokumente().at(i);
            // Renders the page at 96 dpi into a single PNG, named after the PDF plus "-bild.png".
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                           QStringLiteral("-singlefile"), pdf, pdf + QStringLiteral("-bild")});
            const QImage bild(pdf + QStringLiteral("-bild.png"));
            QVERIFY(!bild.isNull());
            const Seite &seite = s.at(i);
            // The firm's name ends in this word, so it lies on the name's last line.
            const Wort *letztes = nullptr;
            for (const Wort &w : seite.woerter)
                if (w.text == QStringLiteral("Gans"))
                    letztes = &w;
            QVERIFY(letztes);
            // Converts points to pixels at 96 dpi.
            const double px = 96.0 / 72.0;
            // 1220 twips at 15 twips a pixel (1440 a inch over 96 dpi) gives 81,3, so pixel 81.
            const int rand = qRound((200 + 1020) / 15.0); // the box's left edge: margin + 1020 twips
            // Dark means lightness under 160 in the pixel or one of its horizontal neighbours,
            // allowing the line to sit one pixel off.
            auto dunkel = [&](int x, int y) {
                for (int dx = -1; dx <= 1; ++dx)
                    if (bild.pixelColor(x + dx, y).lightness() < 160)
                        return true;
                return false;
            };
            // The frame's left edge must be drawn at the height of the name's last line.
            const int mitte = qRound(letztes->r.center().y() * px);
            QVERIFY2(dunkel(rand, mitte), "Rahmen endet über dem Firmennamen");
            const int x = qRound(letztes->r.center().x() * px);
            bool boden = false;
            // Looks up to 30 pixels down from the word's bottom, at its centre, for the frame's
            // lower edge.
            for (int y = qRound(letztes->r.bottom() * px); y < qRound(letztes->r.bottom() * px) + 30 && !boden; ++y)
                boden = dunkel(x, y);
            QVERIFY2(boden, "kein Rahmen unter dem Firmennamen");
        }
    }

    // A voucher with a cash rest, the largest amounts, or the largest voucher on the smallest bill
    // (its change paid out in cash): receipt and invoice, at the settlement and reprinted, name
    // each part on a line of its own below the total, its amount beside it, and push what follows
    // down.
    void gutscheinMitBar_data()
    {
        // true: the large bill of grosseRechnung; false: a single line at 0,01.
        QTest::addColumn<bool>("gross");
        QTest::addColumn<QString>("bar"); // as stored
        QTest::addColumn<QString>("summe");
        QTest::addColumn<QString>("barBetrag");
        QTest::addColumn<QString>("barWort");
        // 199.994,49 − 99.999,99 voucher = 99.994,50 paid in cash.
        QTest::newRow("Rest bar") << true << "99994,50" << "199.994,49" << "99.994,50" << "BAR";
        // 0,01 − 99.999,99 = −99.999,98, stored as a negative cash part and printed as change.
        QTest::newRow("Rückgeld bar") << false << "-99999,98" << "0,01" << "-99.999,98" << "RÜCKGELD";
    }
    void gutscheinMitBar()
    {
        QFETCH(bool, gross);
        QFETCH(QString, bar);
        QFETCH(QString, summe);
        QFETCH(QString, barBetrag);
        QFETCH(QString, barWort);
        const QString gutschein = QStringLiteral("99999,99");
        if (gross) {
            grosseRechnung(bar, gutschein);
        } else {
            // The smallest bill: one long-named line at 0,01.
            buchen(QStringLiteral("OffeneTische"), QStringLiteral("Küchendrucker"), Nummer, 1, Name,
                   QStringLiteral("0,01"), QStringLiteral("0,01"));
            archivieren(QStringLiteral("0,01"), bar, gutschein);
        }
        // A voucher kind with a number; the label must read GUTSCHEIN/BAR.
        const QString art = QStringLiteral("GUTSCHEIN  Nr 17");
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(QStringLiteral("12"), QStringLiteral("Peldenbon"), art, gutschein));
        QVERIFY(ReportRechnung::instanz().Rechnung(QStringLiteral("12"), art, gutschein));
        // Reprints of bill 1 made above; four documents in all, receipt and invoice taking turns.
        ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(1);
        ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(1);
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 4);
        for (int i = 0; i < s.size(); ++i) {
            const QString titel = i % 2 ? QStringLiteral("Rechnung") : QStringLiteral("Abrechnung");
            pruefen(s.at(i), titel,
                    QStringList{QStringLiteral("GUTSCHEIN/BAR"), summe, QStringLiteral("GUTSCHEIN"),
                                QStringLiteral("99.999,99"), barWort, barBetrag});
            // Each label and amount by y: the kind, the total (beside it, or below where the two
            // largest figures do not fit one line), then each part's line, then the thanks.
            const auto wo = [&](const QString &wort, double unter) {
                // Centre height of the first word with this text lying below unter, or -1 when
                // there is none.
                for (const Wort &w : s.at(i).woerter)
                    if (w.text == wort && w.r.center().y() > unter)
                        return w.r.center().y();
                return -1.0;
            };
            // Each search starts just above or below the previous find, taking 3 points as one
            // line's tolerance.
            const double art = wo(QStringLiteral("GUTSCHEIN/BAR"), 0);
            // art − 3 lets the total stand on the kind's line or on any line below.
            const double summeZeile = wo(summe, art - 3);
            // summeZeile + 3 forces the voucher part onto a later line than the total.
            const double gutscheinZeile = wo(QStringLiteral("GUTSCHEIN"), summeZeile + 3);
            const double barZeile = wo(barWort, gutscheinZeile + 3);
            QVERIFY2(art > 0 && summeZeile > 0 && gutscheinZeile > 0 && barZeile > 0, qPrintable(s.at(i).text()));
            // Searching from just above the voucher line skips the unit price 99.999,99 printed
            // higher up on the large bill.
            QVERIFY(std::abs(wo(QStringLiteral("99.999,99"), gutscheinZeile - 3) - gutscheinZeile) < 3);
            QVERIFY(std::abs(wo(barBetrag, barZeile - 3) - barZeile) < 3);
            // The thanks are pushed below the last part.
            QVERIFY2(wo(QStringLiteral("Vielen"), 0) > barZeile + 3, qPrintable(s.at(i).text()));
        }
    }

    // The interim bill sets every name one way: in its column, its first line beside its article
    // number; a word breaks only where it is wider than the column.
    void zwischensummeNamensspalte()
    {
        // The long menu as new lines at table 12 for the kitchen printer.
        LangeKarte::buchen(QStringLiteral("OffeneTische"), QStringLiteral("Gastraum"), QStringLiteral("12"),
                           QStringLiteral("Küchendrucker"), QStringLiteral("Neu"));
        ReportZwischensumme::instanz().Zwischensumme();
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 1);
        const QList<Wort> &w = s.first().woerter;
        // Margin 200, column from 1095, 2685 wide (twips; 20 to the point).
        const double links = (200 + 1095) / 20.0, rechts = (200 + 1095 + 2685) / 20.0;
        // The report's font at 11,25 pt, with its pixel size set to 11,25 × 20 = 225, so widths
        // come out in twips; without hinting they scale instead of snapping to the pixel grid.
        QFont f = Bericht::schriftart(QStringLiteral("Tahoma"), 11.25);
        f.setPixelSize(225);
        f.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF twips(f);
        // Where the next name's search begins, so a name printed twice is matched at its own
        // place.
        qsizetype ab = 0;
        for (const LangeKarte::Posten &p : LangeKarte::posten()) {
            const QString ziel = QString(p.gericht).remove(QLatin1Char(' '));
            qsizetype anfang = -1, ende = -1;
            for (qsizetype j = ab; j < w.size() && anfang < 0; ++j) {
                QString gelesen;
                // Extends the run while the joined pieces, with break hyphens dropped by getrennt,
                // stay a prefix of the blank-free name; it stops at the first exact match.
                for (qsizetype k = j; k < w.size() && ziel.startsWith(gelesen + getrennt(w.at(k).text, ziel)); ++k) {
                    gelesen += getrennt(w.at(k).text, ziel);
                    if (gelesen == ziel) {
                        anfang = j;
                        ende = k + 1;
                        break;
                    }
                }
            }
            // Every name must be found after the previous one.
            QVERIFY2(anfang >= 0, qPrintable(p.gericht + QStringLiteral(" fehlt")));
            ab = ende;
            QStringList gezeigt;
            for (qsizetype k = anfang; k < ende; ++k) {
                const Wort &x = w.at(k);
                QVERIFY2(x.r.left() >= links - 0.5 && x.r.right() <= rechts + 0.5,
                         qPrintable(QStringLiteral("%1: \"%2\" bei %3 bis %4, Spalte %5 bis %6")
                                        .arg(p.gericht, x.text).arg(x.r.left()).arg(x.r.right()).arg(links).arg(rechts)));
                gezeigt << x.text;
            }
            if (!p.plu.isEmpty()) {
                // With an article number, the word before the name is that number, on the same
                // line within a point.
                QCOMPARE(w.at(anfang - 1).text, p.plu);
                QVERIFY2(std::abs(w.at(anfang - 1).r.top() - w.at(anfang).r.top()) < 1,
                         qPrintable(p.gericht + QStringLiteral(" nicht neben seiner Nummer")));
            }
            // A word missing as a whole must be wider than the column's 2685 twips; only then may
            // it break.
            for (const QString &wort : worte(p.gericht))
                QVERIFY2(gezeigt.contains(wort) || twips.horizontalAdvance(wort) > 2685,
                         qPrintable(p.gericht + QStringLiteral(": \"") + wort + QStringLiteral("\" zerbrochen")));
        }
    }

    // The waiter report and both turnover reports.
    void berichte()
    {
        const QString tag = QStringLiteral("2026-12-14");
        Datenbank &db = Datenbank::instanz();
        // A billed drink at 99.999,99 on the reported day.
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, Menge, PLU, Gericht, "
                                     "EPREIS, GPREIS, Datum, Zeit) VALUES (1, 'Gastraum', '12', 'Chef', 'Getränke', 1, '17', "
                                     "'Pils', '99999,99', '99999,99', ?, '12:00:00')"),
                      {tag});
        // A cancellation of 12345 × 8,10, with its negative quantity.
        db.ausfuehren(QStringLiteral("INSERT INTO Stornos (Kellner, Station, Tisch, IDWG, PLU, Menge, Menge_Text, Gericht, "
                                     "EPREIS, GPREIS, Datum, Zeit) VALUES ('Chef', 'Gastraum', '12', 'Speisen', '110', "
                                     "-12345, '-12345x', 'Schnitzel', '8,10', '99994,50', ?, '12:00')"),
                      {tag});
        // An open line, also at 99.999,99.
        buchen(QStringLiteral("OffeneTische"), QStringLiteral("Küchendrucker"), Nummer, 1, QStringLiteral("Tafelspitz"),
               QStringLiteral("99999,99"), QStringLiteral("99999,99"));

        // Both reports cover the one day; the detailed turnover report starts a day earlier.
        ReportKellnerBericht::instanz().BerichtEinKellner(QStringLiteral("Chef"), QDate(2026, 12, 14), QDate(2026, 12, 14));
        ReportUmsatzbericht::instanz().BerichtUmsatz(QDate(2026, 12, 14), QDate(2026, 12, 14));
        ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(QDate(2026, 12, 13), QDate(2026, 12, 14));
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 3);
        // The cancellation prints as -99994,50; 199.999,98 is the two lines of 99.999,99 together.
        pruefen(s.at(0), QStringLiteral("Kellnerbericht"),
                QStringList{QStringLiteral("99999,99"), QStringLiteral("-99994,50"), QStringLiteral("199.999,98")}
                    + worte(Adresse));
        // Net 99.999,99 / 1,19 = 84.033,605, rounded to 84033,61; VAT is the rest, 15966,38.
        pruefen(s.at(1), QStringLiteral("Umsatzbericht"),
                QStringList{QStringLiteral("99999,99"), QStringLiteral("84033,61"), QStringLiteral("15966,38"),
                            QStringLiteral("99.999,99")}
                    + worte(Adresse));
        pruefen(s.at(2), QStringLiteral("Umsatzbericht"),
                QStringList{QStringLiteral("14.12.2026"), QStringLiteral("99999,99"), QStringLiteral("99.999,99")}
                    + worte(Adresse));
    }

    // A number and its unit stay on one line wherever a name wraps ("2 cl", "0,1 l"); on the
    // kitchen ticket the name takes the roll's width up to its price.
    void zahlMitEinheit()
    {
        // Names of every length from one line to two: somewhere a line ends at the number.
        QStringList namen;
        // 37 letters, so k from 3 to 37 gives 35 names of every length; odd k end in "2 cl", even
        // k in "0,1 l".
        const QString ort = QStringLiteral("KaiserstuhlerWeingutAchkarrenBurkheim");
        for (int k = 3; k <= ort.size(); ++k)
            namen << QStringLiteral("Obstbrand vom %1 %2").arg(ort.left(k), k % 2 ? QStringLiteral("2 cl") : QStringLiteral("0,1 l"));
        const QString schnitzel = QStringLiteral("Wiener Schnitzel vom Kalb mit Pommes frites");
        // Both printers get the same names, each followed by the long dish with the eight-digit
        // number.
        for (const QString &klasse : {QStringLiteral("Thekendrucker"), QStringLiteral("Küchendrucker")}) {
            for (const QString &n : namen)
                buchen(QStringLiteral("OffeneTische"), klasse, QStringLiteral("4711"), 12, n, QStringLiteral("8,10"),
                       QStringLiteral("97,20"));
            buchen(QStringLiteral("OffeneTische"), klasse, Nummer, 1, schnitzel, QStringLiteral("18,90"),
                   QStringLiteral("18,90"));
        }
        ReportTheke::instanz().TischNeuesGericht(QStringLiteral("Thekendrucker"), QStringLiteral("Thekenbon"));
        ReportKueche::instanz().TischNeuesGericht(QStringLiteral("Küchendrucker"), QStringLiteral("Küchenbon"));
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 2);
        // A whole number or a decimal with a comma, such as "2" or "0,1".
        static const QRegularExpression zahl(QStringLiteral("^\\d+(,\\d+)?$"));
        for (const Seite &seite : s) {
            int einheiten = 0;
            for (int i = 0; i < seite.woerter.size(); ++i) {
                const Wort &w = seite.woerter.at(i);
                if (w.text != QLatin1String("l") && w.text != QLatin1String("cl"))
                    continue;
                ++einheiten;
                QVERIFY(i > 0);
                const Wort &davor = seite.woerter.at(i - 1);
                // The unit follows a number on the same line within a point, so no name wraps
                // between them.
                QVERIFY2(zahl.match(davor.text).hasMatch() && qAbs(davor.r.top() - w.r.top()) < 1,
                         qPrintable(QStringLiteral("\"%1\" allein: %2").arg(w.text, seite.text())));
            }
            // Every name's unit was found exactly once.
            QCOMPARE(einheiten, int(namen.size()));
        }
        // Beside an eight-digit article number the dish breaks only where the next word would
        // reach its price: each line holds as much of the name as the roll leaves there, from the
        // roll's left edge on after the first.
        const Seite &kueche = s.at(1);
        QList<const Wort *> teile;
        const Wort *preis = nullptr, *anfang = nullptr;
        for (const Wort &w : kueche.woerter) {
            if (w.text == QLatin1String("18,90"))
                preis = &w;
            if (w.text == QLatin1String("Wiener"))
                anfang = &w;
        }
        QVERIFY(preis && anfang);
        // The dish's words from its first line on; other words that merely match one of them lie
        // above it.
        for (const Wort &w : kueche.woerter)
            if (schnitzel.split(QLatin1Char(' ')).contains(w.text) && w.r.top() >= anfang->r.top() - 1)
                teile << &w;
        // Line by line (tops more than a point apart), then left to right.
        std::sort(teile.begin(), teile.end(), [](const Wort *a, const Wort *b) {
            return qAbs(a->r.top() - b->r.top()) > 1 ? a->r.top() < b->r.top() : a->r.left() < b->r.left();
        });
        // All seven words of the dish are found.
        QCOMPARE(teile.size(), 7);
        for (int i = 1; i < teile.size(); ++i) {
            const Wort &davor = *teile.at(i - 1), &w = *teile.at(i);
            if (w.r.top() > davor.r.top()) {
                // At each line break the first word could not have followed: its width after a
                // 3-point gap would pass the price's left edge less 3 points.
                QVERIFY2(davor.r.right() + 3 + w.r.width() > preis->r.left() - 3,
                         qPrintable(QStringLiteral("\"%1\" passte hinter \"%2\"").arg(w.text, davor.text)));
                // Its further lines start at the roll's left edge, not in a column beside the number.
                QVERIFY2(w.r.left() < anfang->r.left() / 4,
                         qPrintable(QStringLiteral("\"%1\" beginnt bei %2 pt").arg(w.text).arg(w.r.left())));
            }
        }
    }

    // A real menu on every document at the largest figures the till holds: each figure stands
    // whole on its line, each word of the names stays whole (the 60-letter word, longer than the
    // roll is wide, breaks into pieces that read it in order), nothing overlaps.
    void langeKarte_data()
    {
        // Which document the row prints; langeKarte switches on it.
        QTest::addColumn<int>("beleg");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("ganz");
        const QString menge = QString::number(LangeKarte::MengeHoechstens) + QLatin1Char('x');
        // Ticket figures: the largest quantity and line total, each with and without a sign, and
        // the largest unit price.
        const QStringList bon{menge, QLatin1Char('-') + menge, QStringLiteral("999990187,07"),
                              QStringLiteral("-999990187,07"), QStringLiteral("99999,99")};
        // Bill figures also hold the currency forms and the largest total.
        const QStringList rechnung{menge, QLatin1Char('-') + menge, QStringLiteral("99.999,99"),
                                   QStringLiteral("-99999,99"), QStringLiteral("999990187,07"),
                                   QStringLiteral("-999990187,07"), QStringLiteral("999.999.999,99")};
        QTest::newRow("Thekenbon") << 0 << QStringLiteral("Thekenbon") << bon;
        QTest::newRow("Küchenbon") << 1 << QStringLiteral("Küchenbon") << bon + QStringList{QStringLiteral("87654321")};
        QTest::newRow("Stornozettel") << 2 << QStringLiteral("Storno") << bon + QStringList{QStringLiteral("99999999")};
        QTest::newRow("Zwischensumme") << 3 << QStringLiteral("Zwischensumme") << rechnung + QStringList{QStringLiteral("87654321")};
        QTest::newRow("Beleg") << 4 << QStringLiteral("Abrechnung") << rechnung;
        QTest::newRow("Rechnung") << 5 << QStringLiteral("Rechnung") << rechnung;
        QTest::newRow("Beleg nachgedruckt") << 6 << QStringLiteral("Abrechnung") << rechnung;
        QTest::newRow("Rechnung nachgedruckt") << 7 << QStringLiteral("Rechnung") << rechnung;
        const QString summe = LangeKarte::SummeHoechstens;
        // Waiter report: the largest sum and its negative.
        QTest::newRow("Kellnerbericht") << 8 << QStringLiteral("Kellnerbericht") << QStringList{summe, QLatin1Char('-') + summe};
        QTest::newRow("Umsatzbericht") << 9 << QStringLiteral("Umsatzbericht")
                                       << QStringList{QStringLiteral("999990187,07"), QStringLiteral("9812,92"),
                                                      QStringLiteral("999.999.999,99")};
        QTest::newRow("Tagesumsätze") << 10 << QStringLiteral("Umsatzbericht")
                                      << QStringList{summe, QStringLiteral("999.999.999,99")};
    }

    void langeKarte()
    {
        QFETCH(int, beleg);
        QFETCH(QString, titel);
        QFETCH(QStringList, ganz);
        const QString tisch = QStringLiteral("12"), station = QStringLiteral("Gastraum");
        // Only the bar ticket uses the bar printer's class.
        const QString klasse = beleg == 0 ? QStringLiteral("Thekendrucker") : QStringLiteral("Küchendrucker");
        // Open lines, cancellations and bill 1 of the same menu, so every document finds its rows.
        LangeKarte::buchen(QStringLiteral("OffeneTische"), station, tisch, klasse, QStringLiteral("Neu"));
        LangeKarte::buchen(QStringLiteral("StornosTemporaer"), station, tisch, klasse);
        LangeKarte::abrechnen(1, station, tisch);
        const QDate tag(2026, 12, 14);
        switch (beleg) {
        case 0: ReportTheke::instanz().TischNeuesGericht(klasse, titel); break;
        case 1: ReportKueche::instanz().TischNeuesGericht(klasse, titel); break;
        case 2: ReportStornozettel::instanz().Stornozettel(klasse, titel); break;
        case 3: ReportZwischensumme::instanz().Zwischensumme(); break;
        case 4: QVERIFY(ReportAbrechnung::instanz().Abrechnung(tisch, QStringLiteral("Peldenbon"))); break;
        case 5: QVERIFY(ReportRechnung::instanz().Rechnung(tisch)); break;
        case 6: ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(1); break;
        case 7: ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(1); break;
        case 8: ReportKellnerBericht::instanz().BerichtEinKellner(LangeKarte::Kellner, tag, tag); break;
        case 9: ReportUmsatzbericht::instanz().BerichtUmsatz(tag, tag); break;
        case 10: ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(tag.addDays(-1), tag); break;
        }
        QCOMPARE(Meldung::texte(), QStringList());
        const QList<Seite> s = neue();
        QCOMPARE(s.size(), 1);
        const Seite &seite = s.first();
        QStringList namen;
        // Tickets and bills carry the menu's long names; reports are checked on their figures
        // only.
        if (beleg < 8)
            for (const QString &n : {LangeKarte::Wein, LangeKarte::Fruehstueck, LangeKarte::WeinKlein, LangeKarte::WeinGross,
                                     LangeKarte::MitPommes, LangeKarte::MitSpaetzle, LangeKarte::Auslese,
                                     LangeKarte::Roester})
                namen += worte(n);
        // The interim bill keeps its names in their column: what is wider breaks there
        // (zwischensummeNamensspalte).
        if (beleg == 3)
            namen.removeAll(QStringLiteral("Schweinerückensteakmedaillons"));
        pruefen(seite, titel, ganz + namen);
        if (beleg == 8) {
            // The waiter's name whole; a double name may break after its hyphen.
            QString text = seite.text();
            // A double name broken after its hyphen reads "- " with a blank; dropping the blank
            // joins it again.
            text.replace(QStringLiteral("- "), QStringLiteral("-"));
            QVERIFY2(text.contains(LangeKarte::Kellner), qPrintable(seite.text()));
        }
        if (beleg < 8) {
            // The long word's pieces, in reading order.
            QString wort;
            // Joins, in reading order, every piece that occurs in the long word.
            for (const Wort &w : seite.woerter) {
                const QString stueck = getrennt(w.text, LangeKarte::Wort);
                // Pieces of three characters or fewer are left out, so a short word that merely
                // occurs inside the long word does not join in.
                if (LangeKarte::Wort.contains(stueck) && stueck.size() > 3)
                    wort += stueck;
            }
            // Containment, not equality: other pieces before or after are allowed, as long as the
            // word reads through in order.
            QVERIFY2(wort.contains(LangeKarte::Wort), qPrintable(seite.text()));
        }
    }
};

// Generates main(), which creates the application object and runs each private slot as a test.
QTEST_MAIN(TestDokumente)
#include "tst_dokumente.moc"

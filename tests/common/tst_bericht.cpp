#include "common/Bericht.h"
#include "common/Bilder.h"
#include "common/Einstellungen.h"
#include "LangeKarte.h"
#include "Listen.h"

#include <QApplication>
#include <QDataStream>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QFont arial(double punkt, bool fett = false)
{
    return Bericht::schriftart(QStringLiteral("Arial"), punkt, fett);
}

// A minimal enhanced metafile: header, a solid brush of the colour, one rectangle, end.
QByteArray emfRechteck(QRgb farbe)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const auto u = [&](quint32 v) { s << v; };
    const auto i = [&](qint32 v) { s << v; };
    u(1); u(88); i(0); i(0); i(199); i(99); i(0); i(0); i(5291); i(2645);
    u(0x464D4520); u(0x10000); u(0); u(5); s << quint16(2) << quint16(0); u(0); u(0); u(0);
    i(1024); i(768); i(270); i(203);
    const quint32 bgr = quint32(qRed(farbe)) | quint32(qGreen(farbe)) << 8 | quint32(qBlue(farbe)) << 16;
    u(39); u(24); u(1); u(0); u(bgr); u(0); // create brush 1
    u(37); u(12); u(1);                     // select it
    u(43); u(24); i(0); i(0); i(199); i(99); // rectangle
    u(14); u(20); u(0); u(16); u(20);       // end of file
    const quint32 laenge = quint32(b.size());
    std::memcpy(b.data() + 48, &laenge, 4);
    return b;
}

const char *RoteSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='40' viewBox='0 0 120 40'>"
                      "<rect width='120' height='40' fill='#ff0000'/></svg>";

void schreiben(const QString &datei, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QImage pdfBild(const QString &pdf)
{
    const QString stamm = pdf + QStringLiteral("-seite");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stamm});
    return QImage(stamm + QStringLiteral(".png"));
}

struct Zeile {
    int y, x;
    QString text;
};

QList<Zeile> auszug(const Bericht &b)
{
    QList<Zeile> z;
    static const QRegularExpression muster(QStringLiteral("^(-?\\d+) (-?\\d+) (.*)$"));
    for (const QString &l : b.textAuszug()) {
        const auto m = muster.match(l);
        if (m.hasMatch())
            z << Zeile{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3)};
    }
    return z;
}

const Zeile *finden(const QList<Zeile> &z, const QString &anfang)
{
    for (const Zeile &l : z)
        if (l.text.startsWith(anfang))
            return &l;
    return nullptr;
}

} // namespace

class TestBericht : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;

    // A ticket: logo and title, one detail band per row with a growing dish name, a sum and a
    // framed empty box in the footer.
    Bericht bon()
    {
        Bericht b(QStringLiteral("Testbon"));
        b.breiteSetzen(3800);
        auto &kopf = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), 1500);
        kopf.bild(QStringLiteral("Symbol1"), {0, 0, 3360, 1065}, QStringLiteral("\\Logos\\Logo.svg"));
        kopf.bezeichnung(QStringLiteral("lblTitel"), {0, 1100, 3800, 390}, QStringLiteral("Thekenbon"), arial(14.25, true),
                         Qt::AlignHCenter);
        auto &detail = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 435);
        detail.textfeld(QStringLiteral("txtMenge"), {0, 15, 360, 225}, QStringLiteral("Menge_Text"), arial(12, true), Qt::AlignRight);
        detail.textfeld(QStringLiteral("txtGericht"), {570, 15, 1935, 225}, QStringLiteral("Gericht"), arial(11.25)).waechst = true;
        detail.textfeld(QStringLiteral("txtPreis"), {2955, 15, 870, 225}, QStringLiteral("GPREIS"), arial(11.25), Qt::AlignRight,
                        QStringLiteral("#####0.00"));
        detail.linie(QStringLiteral("Linie1"), {30, 300, 3800, 0});
        auto &fuss = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 900);
        fuss.bezeichnung(QStringLiteral("lblSumme"), {0, 60, 1500, 240}, QStringLiteral("Summe"), arial(11.25));
        fuss.summe(QStringLiteral("FunktionSumme"), {1800, 60, 2000, 240}, QStringLiteral("GPREIS"), arial(12, true), Qt::AlignRight,
                   QStringLiteral("#.##0,00 \"\u20AC\""));
        fuss.bild(QStringLiteral("Symbol2"), {0, 400, 3800, 450});
        b.datenSetzen({QStringLiteral("Menge_Text"), QStringLiteral("Gericht"), QStringLiteral("GPREIS")},
                      {{QStringLiteral("2x"), QStringLiteral("Weizen"), QStringLiteral("7,8")},
                       {QStringLiteral("1x"), QStringLiteral("Schweinebraten mit Semmelknödeln und Blaukraut vom Holzofen"),
                        QStringLiteral("1014,50")},
                       {QStringLiteral("3x"), QStringLiteral("Espresso"), QStringLiteral("6,60")}});
        return b;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_ordner.isValid());
        Einstellungen::programmordnerSetzen(m_ordner.path());
        Bericht::schriftenEinrichten();
        schreiben(m_ordner.filePath(QStringLiteral("Logos/Logo.svg")), RoteSvg);
    }

    void formatieren_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        const QString euro = QStringLiteral("#.##0,00 \"\u20AC\"");
        QTest::newRow("Betragstext") << QVariant(QStringLiteral("12,9")) << "#####0.00" << "12,90";
        QTest::newRow("Euro mit Tausendern") << QVariant(1234.5) << euro << QStringLiteral("1.234,50 \u20AC");
        QTest::newRow("Currency Million negativ") << QVariant(-1234567.891) << "Currency" << QStringLiteral("-1.234.567,89 \u20AC");
        QTest::newRow("ohne Null vor dem Komma") << QVariant(0.5) << "####.00" << ",50";
        QTest::newRow("#0 immer zwei Dezimalen") << QVariant(5) << "####0.#0" << "5,00";
        QTest::newRow("aufrunden wie der Text") << QVariant(2.675) << "#####0.00" << "2,68";
        QTest::newRow("Netto ungerundet") << QVariant(10.0 / 1.19) << "#####0.#0" << "8,40";
        QTest::newRow("null ist leer") << QVariant() << "#####0.00" << "";
        QTest::newRow("leerer Text ist leer") << QVariant(QString()) << euro << "";
        QTest::newRow("Text bleibt") << QVariant(QStringLiteral("abc")) << "#####0.00" << "abc";
        QTest::newRow("ohne Format wie gespeichert") << QVariant(QStringLiteral("-5,00")) << "" << "-5,00";
        QTest::newRow("Menge") << QVariant(qint64(2)) << "" << "2";
        QTest::newRow("Datum") << QVariant(QDate(2026, 3, 4)) << "" << "04.03.2026";
    }
    void formatieren()
    {
        QFETCH(QVariant, wert);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(Bericht::formatieren(wert, format), text);
    }

    void schriften()
    {
        for (const char *name : {"Arial", "Tahoma", "MS Sans Serif"})
            QCOMPARE(QFontInfo(QFont(QString::fromLatin1(name))).family(), QStringLiteral("Liberation Sans"));
    }

    // The laid-out texts in reading order, the growing name pushing the next rows down, the
    // number formats and the sum; the PDF holds the same texts in the same order and its page is
    // 80 mm wide and as long as the content.
    void bonAlsPdf()
    {
        Bericht b = bon();
        const QList<Zeile> z = auszug(b);
        QStringList texte;
        for (const Zeile &l : z)
            texte << l.text;
        QCOMPARE(erstes(texte), QStringLiteral("Thekenbon"));
        QCOMPARE(texte.mid(1, 3), (QStringList{QStringLiteral("2x"), QStringLiteral("Weizen"), QStringLiteral("7,80")}));
        QVERIFY(texte.contains(QStringLiteral("1014,50")));
        QCOMPARE(letztes(texte), QStringLiteral("1.028,90 \u20AC"));

        // The dish name wraps inside its column and takes more than one line; the next row starts
        // below its last line, keeping the designed gap.
        const Zeile *espresso = finden(z, QStringLiteral("Espresso"));
        QVERIFY(espresso);
        const int zeile2 = 50 + 1500 + 435 + 15;
        QList<Zeile> name;
        for (const Zeile &l : z)
            if (l.x == 200 + 570 && l.y >= zeile2 && l.y < espresso->y)
                name << l;
        QVERIFY2(name.size() >= 2, qPrintable(b.textAuszug().join(QLatin1Char('\n'))));
        QCOMPARE(erstes(name).y, zeile2);
        QStringList teile;
        for (const Zeile &l : name)
            teile << l.text;
        QCOMPARE(teile.join(QLatin1Char(' ')), QStringLiteral("Schweinebraten mit Semmelknödeln und Blaukraut vom Holzofen"));
        QVERIFY(qAbs(espresso->y - letztes(name).y - 435) <= 1);

        const QString pdf = m_ordner.filePath(QStringLiteral("bon.pdf"));
        b.pdfSchreiben(pdf);
        const QString text = pdfText(pdf);
        qsizetype pos = 0;
        for (const QString &t : texte) {
            const qsizetype gefunden = text.indexOf(t, pos);
            QVERIFY2(gefunden >= 0, qPrintable(QStringLiteral("'%1' fehlt nach Position %2 in:\n%3").arg(t).arg(pos).arg(text)));
            pos = gefunden + t.size();
        }

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(m.hasMatch());
        // PDF pages have whole points: 80 mm and the content's length, each to the point.
        QVERIFY(qAbs(m.captured(1).toDouble() / 72.0 * 25.4 - 80.0) < 0.2);
        const QSizeF seite = b.seitengroesse();
        QVERIFY(qAbs(m.captured(2).toDouble() - seite.height() / 20.0) <= 1.0);
        QVERIFY(seite.height() > 50 + 1500 + 3 * 435 + 900 + 50); // grown by the wrapped name
    }

    // The logo is drawn from its file into its box; a picture control without a file is an
    // empty frame.
    void logoUndRahmen()
    {
        Bericht b = bon();
        const QString pdf = m_ordner.filePath(QStringLiteral("logo.pdf"));
        b.pdfSchreiben(pdf);
        const QImage bild = pdfBild(pdf);
        QVERIFY(!bild.isNull());
        // 96 dpi: 15 twips a pixel; the logo keeps its 3:1 shape centred in 3360 x 1065.
        const QColor logo = bild.pixelColor((200 + 1680) / 15, (50 + 530) / 15);
        QVERIFY2(logo.red() > 200 && logo.green() < 60, qPrintable(logo.name()));
        QCOMPARE(bild.pixelColor((200 + 3500) / 15, (50 + 530) / 15), QColor(Qt::white));

        const int fussOben = qRound(b.seitengroesse().height()) - 50 - 900;
        const int rahmenOben = (fussOben + 400) / 15;
        const int mitteX = (200 + 1900) / 15;
        int dunkel = 0;
        for (int y = rahmenOben - 2; y <= rahmenOben + 2; ++y)
            if (bild.pixelColor(mitteX, y).lightness() < 160)
                ++dunkel;
        QVERIFY(dunkel > 0);
        QCOMPARE(bild.pixelColor(mitteX, (fussOben + 625) / 15), QColor(Qt::white));
    }

    // A field that grows wraps in its width and shows all of its text. A control that the growth
    // would overlap moves down, and what stands on its line moves with it; one it does not reach
    // stays; a band holds a control placed below its designed height.
    void wachsenUndVerschieben()
    {
        const QString lang = QStringLiteral("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf");
        Bericht b(QStringLiteral("Wachsen"));
        auto &band = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 600);
        band.bezeichnung(QStringLiteral("lblLang"), {0, 0, 1200, 225}, lang, arial(11.25)).waechst = true;
        band.bezeichnung(QStringLiteral("lblDarunter"), {0, 240, 1200, 225}, QStringLiteral("Darunter"), arial(11.25));
        band.bezeichnung(QStringLiteral("lblDaneben"), {2000, 240, 1200, 225}, QStringLiteral("Daneben"), arial(11.25));
        band.bezeichnung(QStringLiteral("lblWeit"), {0, 3000, 1200, 225}, QStringLiteral("Weit"), arial(11.25));
        band.bezeichnung(QStringLiteral("lblTief"), {0, 8000, 1200, 225}, QStringLiteral("Tief"), arial(11.25));
        auto &fuss = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 300);
        fuss.bezeichnung(QStringLiteral("lblEnde"), {0, 0, 1200, 225}, QStringLiteral("Ende"), arial(11.25));
        b.datenSetzen(QStringList{}, {{}});

        const QList<Zeile> z = auszug(b);
        QStringList langZeilen;
        int letzteY = 0;
        for (const Zeile &l : z)
            if (lang.contains(l.text) && l.x == 200) {
                langZeilen << l.text;
                letzteY = l.y;
            }
        QVERIFY(langZeilen.size() >= 3);
        QCOMPARE(langZeilen.join(QLatin1Char(' ')), lang);
        const Zeile *darunter = finden(z, QStringLiteral("Darunter"));
        QVERIFY(darunter);
        QVERIFY(darunter->y > letzteY);
        QVERIFY(darunter->y < 50 + 3000);
        QCOMPARE(finden(z, QStringLiteral("Daneben"))->y, darunter->y);
        QCOMPARE(finden(z, QStringLiteral("Weit"))->y, 50 + 3000);
        QCOMPARE(finden(z, QStringLiteral("Tief"))->y, 50 + 8000);
        QVERIFY(finden(z, QStringLiteral("Ende"))->y >= 50 + 8000 + 225);
    }

    // Nothing is cut: a figure wider than its box takes the free room on the side its alignment
    // opens, moves what stands in its way along, and narrows a growing neighbour, which then
    // wraps between words; a word breaks only when it is longer than its field; a text longer
    // than the whole width wraps within it.
    void platzNehmen()
    {
        const auto weite = [](const QString &t, double punkt, bool fett = false) {
            QFont f = arial(punkt, fett);
            f.setPixelSize(qRound(punkt * 20));
            f.setHintingPreference(QFont::PreferNoHinting);
            return QFontMetricsF(f).horizontalAdvance(t);
        };
        const QString name = QStringLiteral("Rinderbraten mit Bratkartoffeln und Speckbohnen");
        Bericht b(QStringLiteral("Platz"));
        b.breiteSetzen(3800);
        auto &d = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 1200);
        // One line: quantity, "x", unit price, total.
        d.bezeichnung(QStringLiteral("txtMenge"), {0, 0, 360, 225}, QStringLiteral("-12345"), arial(11.25), Qt::AlignRight);
        d.bezeichnung(QStringLiteral("lblX"), {360, 0, 150, 225}, QStringLiteral("x"), arial(11.25));
        d.bezeichnung(QStringLiteral("txtEinzel"), {570, 0, 900, 225}, QStringLiteral("99.999,99 \u20AC"), arial(11.25));
        d.bezeichnung(QStringLiteral("txtSumme"), {2900, 0, 600, 225}, QStringLiteral("12345678,90"), arial(11.25),
                      Qt::AlignRight);
        // A growing name between two wide figures.
        d.bezeichnung(QStringLiteral("txtNummer"), {0, 300, 400, 225}, QStringLiteral("87654321"), arial(12, true));
        d.bezeichnung(QStringLiteral("txtName"), {450, 300, 2450, 225}, name, arial(11.25)).waechst = true;
        d.bezeichnung(QStringLiteral("txtPreis"), {2955, 300, 500, 225}, QStringLiteral("99999,99"), arial(11.25),
                      Qt::AlignRight);
        d.bezeichnung(QStringLiteral("txtUnten"), {0, 600, 3800, 225}, QStringLiteral("Unten"), arial(11.25));
        auto &f = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 600);
        f.bezeichnung(QStringLiteral("txtWort"), {0, 0, 600, 225}, QStringLiteral("Donaudampfschifffahrtsgesellschaft"),
                      arial(11.25)).waechst = true;
        f.bezeichnung(QStringLiteral("txtRiesenwort"), {0, 300, 600, 225}, LangeKarte::Wort, arial(11.25)).waechst = true;
        f.bezeichnung(QStringLiteral("txtRiesenpreis"), {2900, 300, 600, 225}, QStringLiteral("-999.999.999,99 \u20AC"),
                      arial(11.25), Qt::AlignRight);
        // A growing name whose longest word is wider than its box takes the free room beside it.
        d.bezeichnung(QStringLiteral("txtGanz"), {0, 900, 1500, 225}, QStringLiteral("Zwiebelrostbraten mit Ei"), arial(11.25))
            .waechst = true;
        d.bezeichnung(QStringLiteral("txtGanzPreis"), {1600, 900, 2200, 225}, QStringLiteral("5,90"), arial(11.25),
                      Qt::AlignRight);
        f.bezeichnung(QStringLiteral("txtLang"), {1000, 0, 1000, 225},
                      QStringLiteral("Hotel Restaurant Velmora, Hauptstraße 123, 12345 Musterstadt, Telefon 01234 567890"),
                      arial(11.25), Qt::AlignHCenter);
        b.datenSetzen(QStringList{}, {{}});
        const QList<Zeile> z = auszug(b);
        const QString alles = b.textAuszug().join(QLatin1Char('\n'));
        const auto text = [&](const QString &t) {
            const Zeile *l = finden(z, t);
            return l && l->text == t ? l : nullptr;
        };

        // The quantity reaches right from the left edge, "x" and the unit price move along; the
        // total reaches left into the free room. Each stands whole and apart.
        for (const QString &t : {QStringLiteral("-12345"), QStringLiteral("x"), QStringLiteral("99.999,99 \u20AC"),
                                 QStringLiteral("12345678,90")})
            QVERIFY2(text(t), qPrintable(t + QStringLiteral(" fehlt:\n") + alles));
        QVERIFY(qAbs(text(QStringLiteral("-12345"))->x - 200) <= 3);
        const double mengeEnde = 200 + weite(QStringLiteral("-12345"), 11.25);
        QVERIFY(text(QStringLiteral("x"))->x >= mengeEnde - 1);
        QVERIFY(text(QStringLiteral("99.999,99 \u20AC"))->x >= text(QStringLiteral("x"))->x + weite(QStringLiteral("x"), 11.25));
        const Zeile *summe = text(QStringLiteral("12345678,90"));
        QVERIFY(qAbs(summe->x + weite(summe->text, 11.25) - (200 + 3500)) <= 3);
        QVERIFY(summe->x >= text(QStringLiteral("99.999,99 \u20AC"))->x + weite(QStringLiteral("99.999,99 \u20AC"), 11.25));

        // The name gives way to the article number and the price and wraps between its words.
        const Zeile *nummer = text(QStringLiteral("87654321"));
        const Zeile *preis = text(QStringLiteral("99999,99"));
        QVERIFY(nummer && preis);
        QStringList namenszeilen;
        for (const Zeile &l : z)
            if (l.y >= 50 + 300 && l.y < finden(z, QStringLiteral("Unten"))->y && name.contains(l.text) && l.text.size() > 2) {
                namenszeilen << l.text;
                QVERIFY(l.x >= nummer->x + weite(nummer->text, 12, true));
                QVERIFY2(l.x + weite(l.text, 11.25) <= preis->x, qPrintable(alles));
            }
        QVERIFY(namenszeilen.size() >= 2);
        QCOMPARE(namenszeilen.join(QLatin1Char(' ')), name);
        QCOMPARE(preis->y, 50 + 300);

        QVERIFY2(text(QStringLiteral("Zwiebelrostbraten")), qPrintable(alles));
        QCOMPARE(text(QStringLiteral("5,90"))->y, text(QStringLiteral("Zwiebelrostbraten"))->y);

        // A word narrower than the line stays whole: the text that no longer fits beside it
        // wraps on lines of its own below it. A word longer than the whole line breaks at its
        // syllables, and the
        // figure beside it moves below it, whole.
        QStringList riesenwort;
        QStringList lang;
        const Zeile *wort = text(QStringLiteral("Donaudampfschifffahrtsgesellschaft"));
        QVERIFY2(wort && wort->x == 200, qPrintable(alles));
        const Zeile *riesenpreis = text(QStringLiteral("-999.999.999,99 \u20AC"));
        QVERIFY2(riesenpreis, qPrintable(alles));
        for (const Zeile &l : z)
            if (l.y <= wort->y)
                continue;
            else if (LangeKarte::Wort.contains(QString(l.text).chopped(l.text.endsWith(QLatin1Char('-')) ? 1 : 0)) && l.x == 200)
                riesenwort << l.text;
            else if (&l != riesenpreis) {
                lang << l.text;
                QVERIFY(l.x >= 200 && l.x + weite(l.text, 11.25) <= 200 + 3800 + 1);
            }
        QVERIFY(riesenwort.size() >= 2);
        // Broken where German breaks it, a hyphen at the end of each line but the last.
        for (qsizetype i = 0; i + 1 < riesenwort.size(); ++i)
            QVERIFY2(riesenwort.at(i).endsWith(QLatin1Char('-')), qPrintable(riesenwort.join(QLatin1Char('|'))));
        QCOMPARE(riesenwort.join(QString()).remove(QLatin1Char('-')), LangeKarte::Wort);
        QVERIFY(riesenpreis->y > finden(z, riesenwort.last())->y);
        QVERIFY(lang.size() >= 2);
        QCOMPARE(lang.join(QLatin1Char(' ')),
                 QStringLiteral("Hotel Restaurant Velmora, Hauptstraße 123, 12345 Musterstadt, Telefon 01234 567890"));
    }

    // Controls are found by band and name and changed before the output; a misspelt name or a
    // field without a column is a clear error, as is a missing picture, which prints nothing.
    void fehlerUndSteuerelemente()
    {
        Bericht b = bon();
        b.element(QStringLiteral("Bereich4"), QStringLiteral("lblTitel")).text = QStringLiteral("Küchenbon");
        b.element(QStringLiteral("txtPreis")).links = 2000;
        const QList<Zeile> z = auszug(b);
        QCOMPARE(erstes(z).text, QStringLiteral("Küchenbon"));
        QVERIFY(finden(z, QStringLiteral("7,80"))->x < 200 + 2000 + 870);

        try {
            b.element(QStringLiteral("Bereich1"), QStringLiteral("lblTitel"));
            QFAIL("kein Fehler");
        } catch (const DruckFehler &f) {
            QCOMPARE(f.nummer(), 5);
        }

        b.element(QStringLiteral("txtPreis")).feld = QStringLiteral("EPREIS");
        try {
            b.textAuszug();
            QFAIL("kein Fehler");
        } catch (const DruckFehler &f) {
            QCOMPARE(f.nummer(), 5);
            QVERIFY(f.text().contains(QStringLiteral("EPREIS")));
        }
        b.element(QStringLiteral("txtPreis")).feld = QStringLiteral("gpreis"); // without regard to case

        b.element(QStringLiteral("Symbol1")).bild = QStringLiteral("\\Logos\\Logo_Lokal.emf");
        QVERIFY(!b.textAuszug().isEmpty()); // the text dump reads no picture
        const QString pdf = m_ordner.filePath(QStringLiteral("ohneLogo.pdf"));
        try {
            b.pdfSchreiben(pdf);
            QFAIL("kein Fehler");
        } catch (const DruckFehler &f) {
            QCOMPARE(f.nummer(), 53);
            QVERIFY(f.text().contains(QStringLiteral("Logo_Lokal.emf")));
        }
        QVERIFY(!QFile::exists(pdf));
    }

    void vorschau()
    {
        Bericht b = bon();
        b.fensterSetzen(QRect(1500, 1500, 6000, 9000));
        QString titel;
        bool knopf = false;
        QRect geometrie;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            titel = w->windowTitle();
            geometrie = w->geometry();
            auto *schliessen = w->findChild<QPushButton *>(QStringLiteral("cmdSchliessen"));
            knopf = schliessen != nullptr;
            if (schliessen)
                schliessen->click();
            else
                w->close();
        });
        b.vorschau();
        QCOMPARE(titel, QStringLiteral("Testbon"));
        QVERIFY(knopf);
        const double px = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0;
        QCOMPARE(geometrie.width(), qRound(6000 * px));

        // The seam hands the laid-out document over instead of showing it.
        QStringList gesehen;
        Bericht::vorschauAbfangen([&](const Bericht &d) { gesehen = d.textAuszug(); });
        b.vorschau();
        Bericht::vorschauAbfangen({});
        QCOMPARE(gesehen, b.textAuszug());
    }

    void bilderLaden_data()
    {
        QTest::addColumn<QString>("datei");   // written below the program folder
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("pfad");    // asked for
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<bool>("rot");
        QTest::newRow("EMF") << "image/Raum.emf" << emfRechteck(qRgb(255, 0, 0)) << "\\image\\Raum.emf" << true << true;
        QTest::newRow("SVG statt fehlender EMF") << "Logos/Ersatz.svg" << QByteArray(RoteSvg) << "\\Logos\\Ersatz.emf" << true << true;
        QByteArray png;
        {
            QImage rot(8, 8, QImage::Format_RGB32);
            rot.fill(Qt::red);
            QBuffer puffer(&png);
            puffer.open(QIODevice::WriteOnly);
            rot.save(&puffer, "PNG");
        }
        QTest::newRow("PNG") << "image/Menu.png" << png << "\\image\\Menu.png" << true << true;
        QTest::newRow("fehlt") << "image/Anderes.emf" << emfRechteck(qRgb(255, 0, 0)) << "\\image\\Fehlt.emf" << false << false;
        QTest::newRow("kaputte EMF") << "image/Kaputt.emf" << QByteArray(200, 'x') << "\\image\\Kaputt.emf" << false << false;
        QTest::newRow("kurze EMF") << "image/Kurz.emf" << emfRechteck(qRgb(255, 0, 0)).left(60) << "\\image\\Kurz.emf" << false << false;
        QTest::newRow("kaputtes JPEG") << "image/Menu.jpg" << QByteArray("kein Bild") << "\\image\\Menu.jpg" << false << false;
    }
    void bilderLaden()
    {
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, pfad);
        QFETCH(bool, gueltig);
        QFETCH(bool, rot);
        schreiben(m_ordner.filePath(datei), inhalt);
        QString fehler;
        const Bilder::Bild bild = Bilder::laden(pfad, &fehler);
        QCOMPARE(bild.gueltig(), gueltig);
        QCOMPARE(fehler.isEmpty(), gueltig);
        const QPixmap pm = Bilder::pixmap(pfad, QSize(40, 20));
        QCOMPARE(pm.isNull(), !gueltig);
        if (rot) {
            const QColor mitte = pm.toImage().pixelColor(20, 10);
            QVERIFY2(mitte.red() > 200 && mitte.green() < 60 && mitte.blue() < 60, qPrintable(mitte.name()));
        }
    }

    void cursor()
    {
        // Qt writes ICO; a cursor file differs by its type and the hotspot in place of the planes
        // and bit count.
        QImage bild(32, 32, QImage::Format_ARGB32);
        bild.fill(Qt::blue);
        QByteArray ico;
        QBuffer puffer(&ico);
        puffer.open(QIODevice::WriteOnly);
        QVERIFY(bild.save(&puffer, "ICO"));
        QByteArray cur = ico;
        cur[2] = 2;
        cur[10] = 5;
        cur[11] = 0;
        cur[12] = 7;
        cur[13] = 0;
        schreiben(m_ordner.filePath(QStringLiteral("Cursors/harrow.cur")), cur);
        bool ok = false;
        const QCursor c = Bilder::cursor(QStringLiteral("\\Cursors\\harrow.cur"), &ok);
        QVERIFY(ok);
        QCOMPARE(c.hotSpot(), QPoint(5, 7));
        QCOMPARE(c.pixmap().size(), QSize(32, 32));

        schreiben(m_ordner.filePath(QStringLiteral("Cursors/ico.cur")), ico); // an icon is no cursor
        for (const char *pfad : {"\\Cursors\\fehlt.cur", "\\Cursors\\ico.cur"}) {
            const QCursor ersatz = Bilder::cursor(QString::fromLatin1(pfad), &ok);
            QVERIFY(!ok);
            QCOMPARE(ersatz.shape(), Qt::ArrowCursor);
        }
    }
};

QTEST_MAIN(TestBericht)
#include "tst_bericht.moc"

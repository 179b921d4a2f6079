/*
 * Lays out a report of bands and controls, filled from data rows, into a flat list of drawing
 * items measured in twips, then prints it, writes it as PDF, previews it in a dialog or returns
 * its texts as lines. datenSetzen stores the column names and rows. Each output path calls setzen
 * again, which walks the bands in a fixed order. For each band it measures the texts, shares the
 * band's width among them with raumVerteilen, wraps them, pushes down whatever grown controls
 * would overlap, and appends the resulting Satz::Posten. Satz::zeichnen then paints those items
 * onto any painter that is scaled to twips. A function-local static hook can take over the
 * preview.
 */
#include "common/Bericht.h"

#include "common/Betrag.h"
#include "common/Bilder.h"
#include "common/Datenbank.h"
#include "common/Silbentrennung.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// 80 / 25.4 * 1440 ≈ 4535 twips; setzen never makes the page narrower than this.
constexpr double RollenBreite = 80.0 / 25.4 * 1440.0; // 80 mm in twips
// 1440 twips per inch / 96 dpi = 15 twips per pixel.
constexpr double Strich = 15.0;                        // lines and frames: one pixel at 96 dpi

// Empty until vorschauAbfangen sets it; while it is set, vorschau hands the report to it instead
// of opening a dialog. Being a function-local static, it is built on first use.
std::function<void(const Bericht &)> &vorschauHaken()
{
    static std::function<void(const Bericht &)> haken;
    return haken;
}

// Sizes in twips: the layout is the same on every device, the painter only scales it.
QFont inTwips(const QFont &schrift)
{
    // A point is 20 twips, so 8.25 pt gives a pixel size of lround(165) = 165, which on a painter
    // scaled to twips is 165 twips. A font with no point size is left as it is. With hinting off,
    // the metrics do not depend on the device.
    QFont f(schrift);
    if (schrift.pointSizeF() > 0)
        f.setPixelSize(std::max(1, int(std::lround(schrift.pointSizeF() * 20.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Numeric types convert directly. Text is tried first as an amount and then as a German number
// ("1.234,5" gives 1234.5). Any other type, bool and dates included, gives nothing, so a value
// that is no number takes the plain-text path.
std::optional<double> alsZahl(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return wert.toDouble();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = wert.toString().trimmed();
        if (const auto b = Betrag::lesen(t))
            return b->euro();
        bool ok = false;
        const double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Fractions use the German comma with up to 15 significant digits and no grouping: 1234.5 becomes
// "1234,5". Every other type uses QVariant::toString.
QString alsText(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::QDate:
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return wert.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return wert.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale de(QLocale::German, QLocale::Germany);
        de.setNumberOptions(QLocale::OmitGroupSeparator);
        return de.toString(wert.toDouble(), 'g', 15);
    }
    default:
        return wert.toString();
    }
}

// A number format parsed once: gueltig stays false when the pattern has no digit placeholder.
// vorne and hinten are the literal texts before and after the number.
struct Zahlenmuster {
    bool gueltig = false;
    bool gruppiert = false;
    int mindestStellen = 0; // digits before the comma that are always written
    int dezimalen = 0;
    QString vorne, hinten;
};

// "Currency" gives "1.234,50 €". Otherwise quoted text, a backslash-escaped character and any
// character other than "#0.," are literals. They go in front while no digit placeholder has been
// seen yet, and behind after one has. Example "0.00 \"kg\"": the number part is "0.00", vorne is
// empty and hinten is " kg".
Zahlenmuster musterLesen(const QString &format)
{
    Zahlenmuster m;
    if (format.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
        m.gueltig = m.gruppiert = true;
        m.mindestStellen = 1;
        m.dezimalen = 2;
        m.hinten = QStringLiteral(" \u20AC");
        return m;
    }
    QString zahl;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            const qsizetype ende = format.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype bis = ende < 0 ? format.size() : ende;
            literal = format.mid(i + 1, bis - i - 1);
            // The loop's ++i then steps past the closing quote; an unclosed quote takes the rest
            // of the pattern as literal text.
            i = bis;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal = format.at(++i);
        } else if (QStringLiteral("#0.,").contains(c)) {
            zahl += c;
            continue;
        } else {
            literal = c;
        }
        (zahl.isEmpty() ? m.vorne : m.hinten) += literal;
    }
    // No "#" or "0": gueltig stays false and formatieren falls back to alsText.
    if (!zahl.contains(QLatin1Char('#')) && !zahl.contains(QLatin1Char('0')))
        return m;
    // With both separators the later one is the decimal comma ("#.##0,00", "#,##0.00").
    const qsizetype punkt = zahl.lastIndexOf(QLatin1Char('.'));
    const qsizetype komma = zahl.lastIndexOf(QLatin1Char(','));
    // Grouping is assumed only when both separators appear; a lone separator is taken as the
    // decimal one. Example "#,##0.00": the point is at 5 and the comma at 1, so the separator used
    // is at 5; the integer part "#,##0" gives one mandatory digit and "00" gives two decimals.
    m.gruppiert = punkt >= 0 && komma >= 0;
    const qsizetype trenner = std::max(punkt, komma);
    const QString ganz = trenner < 0 ? zahl : zahl.left(trenner);
    const QString dezimal = trenner < 0 ? QString() : zahl.mid(trenner + 1);
    // Only "0" is mandatory before the separator; "#" places there add no digits.
    m.mindestStellen = int(ganz.count(QLatin1Char('0')));
    m.dezimalen = int(dezimal.count(QLatin1Char('0')) + dezimal.count(QLatin1Char('#')));
    m.gueltig = true;
    return m;
}

// n: the value's size in units of the pattern's last decimal.
QString musterSchreiben(const Zahlenmuster &m, quint64 n, bool negativ)
{
    // faktor = 10^dezimalen splits n into whole part and fraction: with 2 decimals, n = 123456
    // gives 1234 and 56, and with grouping "1.234,56".
    quint64 faktor = 1;
    for (int i = 0; i < m.dezimalen; ++i)
        faktor *= 10;
    const quint64 ganz = n / faktor;
    const quint64 rest = n % faktor;

    QString ziffern;
    // Without a mandatory digit a zero whole part writes nothing: pattern "#.##" and n = 50 give
    // ",50".
    if (ganz != 0 || m.mindestStellen > 0)
        ziffern = QString::number(ganz).rightJustified(m.mindestStellen, QLatin1Char('0'));
    // Dots every three digits from the right: "1234567" gets one at 4, then at 1, giving
    // "1.234.567".
    if (m.gruppiert)
        for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
            ziffern.insert(i, QLatin1Char('.'));
    QString s;
    // The sign is dropped when the rounded value is zero (-0.001 with two decimals prints "0,00").
    // When it is written, it stands before vorne.
    if (n != 0 && negativ)
        s += QLatin1Char('-');
    s += m.vorne + ziffern;
    if (m.dezimalen > 0)
        s += QLatin1Char(',') + QString::number(rest).rightJustified(m.dezimalen, QLatin1Char('0'));
    return s + m.hinten;
}

QString musterAnwenden(const Zahlenmuster &m, double wert)
{
    double faktor = 1;
    for (int i = 0; i < m.dezimalen; ++i)
        faktor *= 10;
    // The nudge rounds amounts such as 2.675 up, as their decimal text says, not down as
    // their binary value would.
    const double skaliert = std::fabs(wert) * faktor;
    // The sign is handled apart from the magnitude, so -2.675 rounds to "-2,68" just like its
    // positive counterpart.
    return musterSchreiben(m, quint64(std::llround(skaliert + skaliert * 1e-12 + 1e-9)), wert < 0);
}

// An amount in whole cents, exactly: no binary fraction comes between the cents and the text.
QString musterAnwenden(const Zahlenmuster &m, Betrag betrag)
{
    // Works from the exact cent count. For more than two decimals it multiplies by 10 per extra
    // place and falls back to the double overload on overflow. For fewer it divides by 10 per
    // place, rounding half up: 1250 cent with no decimals gives 125 and then 13.
    const qint64 c = betrag.cent();
    // 0 - quint64(c) gives the magnitude even for the most negative qint64, where -c would
    // overflow.
    quint64 n = c < 0 ? 0 - quint64(c) : quint64(c);
    for (int i = 2; i < m.dezimalen; ++i)
        if (__builtin_mul_overflow(n, 10u, &n))
            return musterAnwenden(m, betrag.euro());
    for (int i = m.dezimalen; i < 2; ++i)
        n = n / 10 + (n % 10 >= 5 ? 1 : 0);
    return musterSchreiben(m, n, c < 0);
}

// A value as an amount in whole cents: an amount text, a whole number, or a binary fraction
// rounded as its decimal text says; nothing for what is no number.
std::optional<Betrag> alsBetrag(const QVariant &wert)
{
    // Whole-number types count as whole euros: 3 becomes Betrag(100) * 3. Text is tried as an
    // amount first. Everything else, ULongLong and German number text included, goes through
    // alsZahl and is rounded to cents with the same nudge as musterAnwenden.
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Betrag(100) * wert.toLongLong();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        if (const auto b = Betrag::lesen(wert.toString().trimmed()))
            return b;
        break;
    default:
        break;
    }
    const std::optional<double> d = alsZahl(wert);
    if (!d)
        return std::nullopt;
    if (!std::isfinite(*d) || std::fabs(*d) > 9e15)
        Betrag::ueberlauf(); // no longer whole cents: never summed as if it were none
    const double skaliert = std::fabs(*d) * 100.0;
    const qint64 cent = std::llround(skaliert + skaliert * 1e-12 + 1e-9);
    return Betrag(*d < 0 ? -cent : cent);
}

// A sum field: the amounts of its column added up in whole cents (checked), then formatted.
QString summeFormatieren(const std::function<QVariant(int)> &wert, int zeilen, const QString &format)
{
    // Rows whose value is no number are skipped, not counted as zero. The sum's text is then
    // formatted like any other string value.
    Betrag summe;
    for (int i = 0; i < zeilen; ++i)
        if (const auto b = alsBetrag(wert(i)))
            summe += *b;
    return Bericht::formatieren(summe.text(), format);
}

// The lines of a text broken to a width.
struct Textzeilen {
    QStringList zeilen;
    QVector<double> breiten;
    double zeilenhoehe = 0;
    double oberlaenge = 0;
};

// Soft hyphen: a break offered inside a word that stays invisible unless the line breaks there.
const QChar Weich(0x00AD);

// A word wider than the line gets a soft hyphen where German breaks it: the layout breaks it there
// before it breaks it anywhere. Other words break only between them.
QString silbenMarkiert(const QString &text, const QFontMetricsF &fm, double breite)
{
    // Whitespace is copied one character at a time. Each run of non-space characters is one word,
    // and only a word wider than breite gets marks. A place whose strich flag is set gets none,
    // and s.nach is the offset in the word where the mark goes.
    QString t;
    qsizetype ab = 0;
    while (ab < text.size()) {
        qsizetype ende = ab;
        while (ende < text.size() && !text.at(ende).isSpace())
            ++ende;
        if (ende == ab) {
            t += text.at(ab++);
            continue;
        }
        const QString wort = text.mid(ab, ende - ab);
        qsizetype von = 0;
        if (fm.horizontalAdvance(wort) > breite)
            for (const Silbentrennung::Stelle &s : Silbentrennung::stellen(wort))
                if (!s.strich) {
                    t += QStringView(wort).mid(von, s.nach - von);
                    t += Weich;
                    von = s.nach;
                }
        t += QStringView(wort).mid(von);
        ab = ende;
    }
    return t;
}

// folgeBreite: the width of every line after the first, when it differs.
Textzeilen umbrechen(const QString &text, const QFont &schrift, double breite, double folgeBreite = -1)
{
    // Syllable marks are placed for the narrower of the two widths, so a long word can also break
    // on a narrower later line.
    Textzeilen t;
    const QFontMetricsF fm(schrift);
    t.zeilenhoehe = fm.height();
    t.oberlaenge = fm.ascent();
    if (text.isEmpty())
        return t;
    // A figure keeps its unit on its line ("2 cl", "0,1 l").
    QString s = silbenMarkiert(Beschriftung::gebunden(text), fm, folgeBreite < 0 ? breite : std::min(breite, folgeBreite));
    // Every kind of line end becomes a Unicode line separator, which QTextLayout honours as a
    // forced break. "\r\n" goes first so it yields one separator, not two.
    s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(s, schrift);
    QTextOption option;
    // Breaks at word boundaries, soft hyphens included, and inside a word only when no boundary
    // fits on the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        // The first line gets breite and later lines folgeBreite when one is given; a line is
        // never narrower than 1 twip.
        zeile.setLineWidth(std::max(1.0, t.zeilen.isEmpty() || folgeBreite < 0 ? breite : folgeBreite));
        QString teil = s.mid(zeile.textStart(), zeile.textLength());
        // Trailing spaces and the forced-break character are stripped from the line's text only.
        // The measured width comes from QTextLayout.
        while (!teil.isEmpty() && (teil.back().isSpace() || teil.back() == QChar::LineSeparator))
            teil.chop(1);
        // Broken at a syllable: the hyphen shows there, and nowhere else.
        if (teil.endsWith(Weich))
            teil.back() = QLatin1Char('-');
        // Unused soft hyphens are dropped and no-break spaces print as plain spaces.
        t.zeilen << teil.remove(Weich).replace(QChar(0x00A0), QLatin1Char(' '));
        t.breiten << zeile.naturalTextWidth();
    }
    layout.endLayout();
    return t;
}

// A text on one line, and its longest word.
struct Textmass {
    double ganz = 0;
    double wort = 0;
};

Textmass messen(const QString &text, const QFont &schrift)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression leerraum(QStringLiteral("\\s+"));
    // ganz is the widest line (trimmed) and wort is the widest whitespace-separated word, both
    // over all lines. For "Apfel\nBirnenkuchen" both are the width of "Birnenkuchen".
    Textmass m;
    const QFontMetricsF fm(schrift);
    for (const QString &zeile : Beschriftung::gebunden(text).split(zeilenende)) {
        m.ganz = std::max(m.ganz, fm.horizontalAdvance(zeile.trimmed()));
        // A figure with its unit counts as one word.
        for (const QString &wort : zeile.split(leerraum, Qt::SkipEmptyParts))
            m.wort = std::max(m.wort, fm.horizontalAdvance(wort));
    }
    // Room for rounding, so that a text laid out in exactly its width stays on one line.
    if (m.ganz > 0)
        m.ganz += 2;
    if (m.wort > 0)
        m.wort += 2;
    return m;
}

// One text control of a band while the band's width is shared out.
struct Raum {
    double links, rechts; // designed box
    double oben, unten;   // designed vertical span
    double l, r;          // where its text stands
    double mindest;       // a growing field gets no narrower than this
    // A growing field may be narrowed down to mindest and wraps more; a text that does not grow
    // only moves.
    bool waechst;
    double wunsch = 0;    // a growing field narrower than its longest word: the word's width
    bool breit = false;   // a growing field that takes the room up to the text on its right
    int zeile = 0;        // 0: on its designed line; n: moved n lines below it, for want of room
};

// Every figure and label stands whole on its line: a text wider than its box reaches out on the
// side its alignment opens, into the free room beside it. What stands in the way there moves
// aside: a growing field gets narrower (not below its longest word) and wraps more, any other
// text moves along. Nothing leaves the width. Texts beside each other keep the designed gap, at
// most 60 twips (a gap designed as an overlap gets 60).
void raumVerteilen(std::vector<Raum *> &teile, double breite)
{
    // After this sort, i < j means text i was designed to stand left of text j; both sweeps below
    // rely on that order.
    std::stable_sort(teile.begin(), teile.end(), [](const Raum *a, const Raum *b) {
        return a->links != b->links ? a->links < b->links : a->rechts < b->rechts;
    });
    // Boxes at 0–1000 and 1030–2000 keep their gap of 30. With b starting at 1200 the gap becomes
    // 60, as it does for overlapping boxes.
    const auto abstand = [](const Raum &a, const Raum &b) {
        const double g = b.links - a.rechts;
        return g >= 0 ? std::min(60.0, g) : 60.0;
    };
    // Vertical spans overlap strictly; boxes that only touch are not on one height.
    const auto aufEinerHoehe = [](const Raum &a, const Raum &b) { return a.oben < b.unten && b.oben < a.unten; };
    const auto nebeneinander = [&](const Raum &a, const Raum &b) { return a.zeile == b.zeile && aufEinerHoehe(a, b); };
    // Takes at most um from a growing field without going below mindest and returns what is still
    // missing. Example: width 800, mindest 500, um 400: it takes 300 and returns 100.
    const auto schmaler = [](Raum &t, double um, bool vonLinks) {
        const double n = std::clamp(t.r - t.l - t.mindest, 0.0, um);
        if (n > 0)
            (vonLinks ? t.l : t.r) += vonLinks ? n : -n;
        return um - n;
    };
    const size_t n = teile.size();
    // Up to 8 rounds, each of four sweeps: push right neighbours apart left to right, pull back
    // what passes the right edge, push left neighbours apart right to left, push back what passes
    // the left edge. It stops early after a round that changed nothing.
    const auto verteilen = [&] {
        for (int runde = 0; runde < 8; ++runde) {
            bool geaendert = false;
            for (size_t i = 0; i < n; ++i)
                for (size_t j = i + 1; j < n; ++j) {
                    Raum &a = *teile[i], &b = *teile[j];
                    if (!nebeneinander(a, b))
                        continue;
                    // o is the overlap including the gap, with 0.5 twip tolerance for rounding:
                    // a.r 1500, gap 60 and b.l 1520 give 40.
                    double o = a.r + abstand(a, b) - b.l;
                    if (o <= 0.5)
                        continue;
                    geaendert = true;
                    // A growing b gives room first from its left side, then a growing a from its
                    // right side; whatever is still missing moves b to the right as a whole.
                    if (b.waechst)
                        o = schmaler(b, o, true);
                    if (o > 0.5 && a.waechst)
                        o = schmaler(a, o, false);
                    if (o > 0.5) {
                        b.l += o;
                        b.r += o;
                    }
                }
            for (Raum *t : teile)
                if (t->r > breite + 0.5) {
                    // A text pulled back from the right edge may now overlap its left neighbour;
                    // the right-to-left sweep that follows resolves that.
                    double o = t->r - breite;
                    if (t->waechst)
                        o = schmaler(*t, o, false);
                    t->l -= o;
                    t->r -= o;
                    geaendert = true;
                }
            // Mirror of the first sweep: the left text a yields first, then b, and a moves left
            // for the rest.
            for (size_t j = n; j-- > 0;)
                for (size_t i = j; i-- > 0;) {
                    Raum &a = *teile[i], &b = *teile[j];
                    if (!nebeneinander(a, b))
                        continue;
                    double o = a.r + abstand(a, b) - b.l;
                    if (o <= 0.5)
                        continue;
                    if (a.waechst)
                        o = schmaler(a, o, false);
                    if (o > 0.5 && b.waechst)
                        o = schmaler(b, o, true);
                    if (o > 0.5) {
                        a.l -= o;
                        a.r -= o;
                    }
                }
            // Restores the left edge after the leftward sweep has pushed a text below 0.
            for (Raum *t : teile)
                if (t->l < -0.5) {
                    double o = -t->l;
                    if (t->waechst)
                        o = schmaler(*t, o, true);
                    t->l += o;
                    t->r += o;
                    geaendert = true;
                }
            if (!geaendert)
                break;
        }
    };
    // Every text lies within 0..breite and every pair on one line keeps its gap, all with 0.5 twip
    // tolerance.
    const auto passt = [&] {
        for (size_t j = 0; j < n; ++j) {
            if (teile[j]->l < -0.5 || teile[j]->r > breite + 0.5)
                return false;
            for (size_t i = 0; i < j; ++i)
                if (nebeneinander(*teile[i], *teile[j]) && teile[i]->r + abstand(*teile[i], *teile[j]) > teile[j]->l + 0.5)
                    return false;
        }
        return true;
    };
    // A growing field narrower than its longest word takes what free room there is beside it, so
    // that the word need not break; it moves nothing for that.
    const auto woerterPlatz = [&] {
        for (Raum *t : teile) {
            if (!t->waechst || t->r - t->l >= t->wunsch)
                continue;
            double links = 0, rechts = breite;
            for (const Raum *a : teile)
                if (a != t && nebeneinander(*a, *t)) {
                    if (a->links < t->links || (a->links == t->links && a->rechts < t->rechts))
                        links = std::max(links, a->r + abstand(*a, *t));
                    else
                        rechts = std::min(rechts, a->l - abstand(*t, *a));
                }
            // The field grows right up to its wish width, then left for the remainder. Example: l
            // 1000, r 1400, wish 700, right neighbour at 1900 with gap 60: rechts is 1840, r
            // becomes 1700 and l stays 1000.
            t->r = std::max(t->r, std::min(rechts, t->l + t->wunsch));
            t->l = std::min(t->l, std::max(links, t->r - t->wunsch));
        }
    };
    // A name that may take the line's room reaches up to the text beside it on the right: the
    // width its figures leave, not only the width of its designed box.
    const auto restPlatz = [&] {
        for (Raum *t : teile) {
            if (!t->waechst || !t->breit)
                continue;
            // The right limit is the nearest text that begins at or after this field's right edge,
            // minus the gap, or the band's full width when there is none.
            double rechts = breite;
            for (const Raum *a : teile)
                if (a != t && nebeneinander(*a, *t) && a->l >= t->r - 0.5)
                    rechts = std::min(rechts, a->l - abstand(*t, *a));
            t->r = std::max(t->r, rechts);
        }
    };
    const auto woerterGanz = [&] {
        for (const Raum *t : teile)
            if (t->waechst && t->r - t->l < t->wunsch - 0.5)
                return false;
        return true;
    };
    // Positions as they came in, so the fallback below starts again from them and not from the
    // failed distribution.
    std::vector<std::pair<double, double>> anfang;
    for (const Raum *t : teile)
        anfang.emplace_back(t->l, t->r);
    verteilen();
    woerterPlatz();
    if (!passt() || !woerterGanz()) {
        // The line lacks room for the figures and the longest words together: in reading order,
        // what no longer fits beside the texts before it moves to a line of its own below them.
        // Nothing is narrowed below its longest word or its figure for that.
        std::vector<double> bedarf(n);
        for (size_t i = 0; i < n; ++i) {
            Raum &t = *teile[i];
            std::tie(t.l, t.r) = anfang[i];
            // Room each text claims on a line: for a growing field its minimum or longest word,
            // whichever is larger, and for a fixed text its own width.
            bedarf[i] = t.waechst ? std::max(t.mindest, t.wunsch) : t.r - t.l;
            if (t.waechst) {
                // Its longest word whole from the start: what stands beside it moves aside for
                // that, rather than the word being cut by the room left over at the end.
                t.mindest = bedarf[i];
                t.r = std::max(t.r, t.l + bedarf[i]);
            }
        }
        for (size_t j = 0; j < n; ++j) {
            Raum &b = *teile[j];
            for (size_t i = 0; i < j; ++i)
                if (aufEinerHoehe(*teile[i], b))
                    b.zeile = std::max(b.zeile, teile[i]->zeile);
            for (;; ++b.zeile) {
                double belegt = bedarf[j];
                for (size_t i = 0; i < j; ++i)
                    if (teile[i]->zeile == b.zeile && aufEinerHoehe(*teile[i], b))
                        belegt += bedarf[i] + 60;
                if (belegt <= breite + 0.5 || belegt == bedarf[j])
                    break;
            }
        }
        verteilen();
        woerterPlatz();
    }
    // Growing names marked breit take what room remains once every text stands in its place.
    restPlatz();
    // More than the width holds: a text keeps the room left to it and wraps there.
    for (size_t j = 0; j < n; ++j) {
        Raum &b = *teile[j];
        for (size_t i = 0; i < j; ++i)
            if (nebeneinander(*teile[i], b))
                b.l = std::max(b.l, teile[i]->r + abstand(*teile[i], b));
        // Each text starts at or after its left neighbours plus the gap and stays within the
        // width. A box squeezed below one twip is given everything up to the right edge.
        b.l = std::clamp(b.l, 0.0, breite);
        b.r = std::clamp(b.r, b.l, breite);
        // Here b.r - b.l < 1 only when b.l has reached the right edge.
        if (b.r - b.l < 1)
            b.r = breite;
    }
}

} // namespace

// ----- the laid-out document -----

struct Bericht::Satz {
    // A page size and a flat list of items in twips from the page corner. They are painted in list
    // order, so a background added before its text lies underneath it.
    enum Typ { Text, Linie, Rahmen, Bild, Flaeche };
    struct Posten {
        Typ typ;
        QRectF r;      // box; for a line its two ends are r's top-left and bottom-right
        QString text;
        QFont schrift;
        double oberlaenge = 0;
        QColor farbe;
        Bilder::Bild bild;
    };
    QSizeF seite;
    QVector<Posten> posten;

    void zeichnen(QPainter &p) const
    {
        // Texts are drawn at their baseline, the line's top plus the font's ascent.
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        for (const Posten &x : posten) {
            switch (x.typ) {
            case Flaeche:
                p.fillRect(x.r, x.farbe);
                break;
            case Linie:
                // FlatCap keeps a line's ends where they were designed instead of half a pen width
                // beyond them.
                p.setPen(QPen(x.farbe, Strich, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(x.r.topLeft(), x.r.bottomRight());
                break;
            case Rahmen:
                p.setPen(QPen(x.farbe, Strich));
                p.setBrush(Qt::NoBrush);
                p.drawRect(x.r);
                break;
            case Bild:
                x.bild.zeichnen(p, x.r, Qt::KeepAspectRatio);
                break;
            case Text:
                p.save();
                p.setFont(x.schrift);
                p.setPen(x.farbe);
                p.drawText(QPointF(x.r.left(), x.r.top() + x.oberlaenge), x.text);
                p.restore();
                break;
            }
        }
    }
};

// ----- bands and controls -----

Bericht::Element &Bericht::Bereich::neu(Art art, const QString &name, const QRect &r)
{
    // The element is stored and the stored copy is returned, so the caller can set further fields
    // on it.
    Element e;
    e.art = art;
    e.name = name;
    e.rechteckSetzen(r);
    m_elemente.push_back(e);
    return m_elemente.back();
}

Bericht::Element &Bericht::Bereich::bezeichnung(const QString &name, const QRect &r, const QString &text,
                                                const QFont &schrift, Qt::Alignment ausrichtung)
{
    Element &e = neu(Art::Bezeichnung, name, r);
    e.text = text;
    e.schrift = schrift;
    e.ausrichtung = ausrichtung;
    return e;
}

Bericht::Element &Bericht::Bereich::textfeld(const QString &name, const QRect &r, const QString &feld,
                                             const QFont &schrift, Qt::Alignment ausrichtung, const QString &format)
{
    Element &e = neu(Art::Textfeld, name, r);
    e.feld = feld;
    e.schrift = schrift;
    e.ausrichtung = ausrichtung;
    e.format = format;
    return e;
}

Bericht::Element &Bericht::Bereich::summe(const QString &name, const QRect &r, const QString &feld,
                                          const QFont &schrift, Qt::Alignment ausrichtung, const QString &format)
{
    // Built as a text field; only the kind changes, and setzen then sums the column instead of
    // showing one row.
    Element &e = textfeld(name, r, feld, schrift, ausrichtung, format);
    e.art = Art::Summe;
    return e;
}

Bericht::Element &Bericht::Bereich::linie(const QString &name, const QRect &r)
{
    return neu(Art::Linie, name, r);
}

Bericht::Element &Bericht::Bereich::bild(const QString &name, const QRect &r, const QString &datei)
{
    Element &e = neu(Art::Bild, name, r);
    e.bild = datei;
    return e;
}

Bericht::Element *Bericht::Bereich::element(const QString &name)
{
    // Names match without regard to case, and the first match wins.
    for (Element &e : m_elemente)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// ----- the document -----

Bericht::Bericht(const QString &name)
    : m_name(name), m_schrift(schriftart(QStringLiteral("Arial"), 8.25))
{
}

Bericht::Bereich &Bericht::bereichAnlegen(Bereichsart art, const QString &name, int hoehe)
{
    // One band per kind: a second call for the same kind returns the existing band and ignores the
    // new name and height.
    if (Bereich *b = bereich(art))
        return *b;
    m_bereiche.emplace_back(art, name, hoehe);
    return m_bereiche.back();
}

Bericht::Bereich *Bericht::bereich(const QString &name)
{
    for (Bereich &b : m_bereiche)
        if (b.name().compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

Bericht::Bereich *Bericht::bereich(Bereichsart art)
{
    for (Bereich &b : m_bereiche)
        if (b.art() == art)
            return &b;
    return nullptr;
}

Bericht::Element &Bericht::element(const QString &name)
{
    // Bands are searched in order; DruckFehler is thrown when no band has a control of that name.
    for (Bereich &b : m_bereiche)
        if (Element *e = b.element(name))
            return *e;
    throw DruckFehler(DruckFehler::UngueltigesArgument,
                      QStringLiteral("%1 hat kein Steuerelement %2.").arg(m_name, name));
}

Bericht::Element &Bericht::element(const QString &bereichsname, const QString &name)
{
    if (Bereich *b = bereich(bereichsname))
        if (Element *e = b->element(name))
            return *e;
    throw DruckFehler(DruckFehler::UngueltigesArgument,
                      QStringLiteral("%1 hat kein Steuerelement %2 im Bereich %3.").arg(m_name, name, bereichsname));
}

void Bericht::datenSetzen(const QStringList &spalten, const QVector<QVector<QVariant>> &zeilen)
{
    m_spalten = spalten;
    m_spaltenIndex.clear();
    // Keys are lower-cased for lookups without regard to case. For duplicate column names the
    // first index is kept.
    for (int i = 0; i < spalten.size(); ++i)
        if (!m_spaltenIndex.contains(spalten.at(i).toLower()))
            m_spaltenIndex.insert(spalten.at(i).toLower(), i);
    m_zeilen = zeilen;
}

void Bericht::datenSetzen(const Datensatz &daten)
{
    QVector<QVector<QVariant>> zeilen;
    zeilen.reserve(daten.anzahl());
    for (int i = 0; i < daten.anzahl(); ++i)
        zeilen << daten.zeile(i);
    datenSetzen(daten.spalten(), zeilen);
}

void Bericht::datenSetzen(const QVector<QVariantMap> &zeilen)
{
    QStringList spalten;
    // Columns in the order their keys first appear across all rows; keys that differ only in case
    // share a column.
    for (const QVariantMap &z : zeilen)
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (!spalten.contains(it.key(), Qt::CaseInsensitive))
                spalten << it.key();
    QVector<QVector<QVariant>> werte;
    werte.reserve(zeilen.size());
    for (const QVariantMap &z : zeilen) {
        // A key missing from a row leaves an invalid QVariant, which formatieren turns into an
        // empty text.
        QVector<QVariant> w(spalten.size());
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            for (int i = 0; i < spalten.size(); ++i)
                if (spalten.at(i).compare(it.key(), Qt::CaseInsensitive) == 0)
                    w[i] = it.value();
        werte << w;
    }
    datenSetzen(spalten, werte);
}

int Bericht::spalte(const QString &feld) const
{
    // -1 when the field is no column.
    return m_spaltenIndex.value(feld.toLower(), -1);
}

QVariant Bericht::feldwert(const Element &e, int zeile) const
{
    // An unknown field name throws even for a row out of range. A row out of range, or one shorter
    // than the column index, gives an invalid value.
    const int s = spalte(e.feld);
    if (s < 0)
        throw DruckFehler(DruckFehler::UngueltigesArgument,
                          QStringLiteral("Datenfeld '%1' nicht gefunden (%2 in %3).").arg(e.feld, e.name, m_name));
    if (zeile < 0 || zeile >= m_zeilen.size())
        return {};
    const QVector<QVariant> &z = m_zeilen.at(zeile);
    return s < z.size() ? z.at(s) : QVariant();
}

Bericht::Satz Bericht::setzen(bool mitBildern) const
{
    Satz satz;
    const QPointF ursprung(m_raender.left(), m_raender.top());
    // y is the top of the next band in twips below the top margin; each band adds its final
    // height.
    double y = 0;

    // One band at the height y; zeile is the data row its fields show.
    auto bandSetzen = [&](const Bereich &band, int zeile) {
        // Working state of one control: where it was designed (orig*), where it ends up (oben,
        // hoehe, links, rechts), its text and its share of the width.
        struct Stueck {
            const Element *e;
            double origOben, origUnten, oben, hoehe;
            double links, rechts;
            QString inhalt;
            Textzeilen text;
            QFont schrift;
            double ueberstand = 0; // how far one line may reach below a box lower than the line
            bool rahmen = false;   // an empty framed box: grows with the texts inside it
            Raum raum{};
            double spanneL = 0, spanneR = 0; // designed box and text together: what it pushes down
            double folgeLinks = -1;          // a hanging field's further lines: where they start
            double versatz = 0;              // moved to a line of its own: how far below its designed place
        };
        std::vector<Stueck> stuecke;
        stuecke.reserve(band.elemente().size());
        std::vector<Raum *> raeume;
        for (const Element &e : band.elemente()) {
            // Aggregate order: designed top and bottom, current top and height, left and right,
            // then the defaults for the later fields.
            Stueck s{&e, double(e.oben), double(e.oben + e.hoehe), double(e.oben), double(e.hoehe),
                     double(e.links), double(e.links + e.breite), {}, {}, {}, 0, false, {}};
            // A picture control without a file is drawn as a frame, so it grows around the texts
            // designed inside it.
            s.rahmen = e.art == Art::Bild && e.bild.trimmed().isEmpty();
            s.spanneL = s.links;
            s.spanneR = s.rechts;
            if (e.art == Art::Bezeichnung || e.art == Art::Textfeld || e.art == Art::Summe) {
                if (e.art == Art::Bezeichnung) {
                    s.inhalt = e.text;
                } else if (e.art == Art::Summe) {
                    if (e.feld.isEmpty()) {
                        s.inhalt = e.text;
                    } else {
                        // The sum covers every data row, whatever row the band itself shows.
                        s.inhalt = summeFormatieren([&](int i) { return feldwert(e, i); }, int(m_zeilen.size()), e.format);
                    }
                } else {
                    // A field with no data name shows its fixed text; otherwise the shown row's
                    // value is formatted.
                    s.inhalt = e.feld.isEmpty() ? e.text : formatieren(feldwert(e, zeile), e.format);
                }
                // The control's own font when it has one, else the report font (Arial 8.25 pt),
                // converted to twips.
                s.schrift = inTwips(e.schrift ? *e.schrift : m_schrift);
            }
            stuecke.push_back(std::move(s));
        }
        for (Stueck &s : stuecke) {
            // Empty texts take no part in the width sharing and keep their designed box.
            if (s.inhalt.trimmed().isEmpty())
                continue;
            const Element &e = *s.e;
            const Textmass m = messen(s.inhalt, s.schrift);
            Raum &r = s.raum;
            // The minimum is the longest word, capped at the designed width.
            r = Raum{s.links, s.rechts, s.origOben, std::max(s.origUnten, s.origOben + 1), s.links, s.rechts,
                     std::min(double(e.breite), m.wort), e.waechst};
            // A fixed text longer than the whole width is made a growing one and wraps. A
            // right-aligned or centred one may use the room from 0, a right-aligned one up to its
            // designed right edge, any other one up to the full width.
            if (!e.waechst && m.ganz > m_breite) {
                // Longer than the whole width: it wraps between words in the room its alignment opens.
                r.waechst = true;
                r.mindest = std::min(m.wort, double(m_breite));
                const double w = m_breite;
                r.l = (e.ausrichtung & (Qt::AlignRight | Qt::AlignHCenter)) ? 0.0 : std::clamp(r.links, 0.0, w - r.mindest);
                r.r = (e.ausrichtung & Qt::AlignRight) ? std::clamp(r.rechts, r.l + r.mindest, w) : w;
            } else if (!e.waechst) {
                // A fixed text's span becomes its own extent placed by alignment: right-aligned in
                // a box 1000–2000, a text 600 wide spans 1400–2000. A text wider than its box
                // reaches out on the side its alignment opens.
                if (e.ausrichtung & Qt::AlignRight)
                    r.l = r.rechts - m.ganz;
                else if (e.ausrichtung & Qt::AlignHCenter)
                    r.l = (r.links + r.rechts - m.ganz) / 2.0;
                r.r = r.l + m.ganz;
            } else if (e.spalte) {
                r.mindest = e.breite;
            } else {
                // Other growing fields ask for their longest word, at most the band's width; breit
                // lets restPlatz widen them further.
                r.wunsch = std::min(m.wort, double(m_breite));
                r.breit = e.breit;
            }
            raeume.push_back(&r);
        }
        raumVerteilen(raeume, m_breite);
        for (Stueck &s : stuecke) {
            if (s.e->art != Art::Bezeichnung && s.e->art != Art::Textfeld && s.e->art != Art::Summe)
                continue;
            if (!s.inhalt.trimmed().isEmpty()) {
                // Only placed texts take the width from raumVerteilen; empty ones keep their
                // designed box.
                s.links = s.raum.l;
                s.rechts = s.raum.r;
            }
            s.spanneL = std::min(s.spanneL, s.links);
            s.spanneR = std::max(s.spanneR, s.rechts);
            // Nothing is cut: a text that needs more lines than its box holds grows downwards.
            s.text = umbrechen(s.inhalt, s.schrift, s.rechts - s.links + 0.5);
            const double lh = s.text.zeilenhoehe;
            // The last line may hang below a box lower than the line. Example: box 200, line
            // height 230: ueberstand 30, one line stays 200 high and three lines take 660.
            s.ueberstand = std::max(0.0, lh - s.e->hoehe);
            s.hoehe = std::max(double(s.e->hoehe), s.text.zeilen.size() * lh - s.ueberstand);
        }
        // A hanging name's further lines take the room below the texts before it, when each of them
        // stands on one line and so leaves that room free.
        for (Stueck &s : stuecke) {
            // Only a growing field with two or more lines on its designed line qualifies. Every
            // non-empty text on its left at the same height must stand on a single line, or the
            // room below them is not free.
            if (!s.e->haengend || !s.raum.waechst || s.text.zeilen.size() < 2 || s.raum.zeile != 0)
                continue;
            bool frei = true;
            for (const Stueck &t : stuecke)
                if (&t != &s && !t.inhalt.trimmed().isEmpty() && t.rechts <= s.links + 0.5 && t.raum.zeile == 0
                    && t.raum.oben < s.raum.unten && s.raum.oben < t.raum.unten && t.text.zeilen.size() > 1)
                    frei = false;
            if (!frei)
                continue;
            s.folgeLinks = 0;
            // Later lines start at the band's left edge (folgeLinks 0), so they may be as wide as
            // the field's right edge.
            s.text = umbrechen(s.inhalt, s.schrift, s.rechts - s.links + 0.5, s.rechts + 0.5);
            s.hoehe = std::max(double(s.e->hoehe), s.text.zeilen.size() * s.text.zeilenhoehe - s.ueberstand);
            if (s.text.zeilen.size() > 1)
                s.spanneL = std::min(s.spanneL, s.folgeLinks);
        }
        // A text moved to a line of its own stands below what stays on the lines before it.
        for (int z = 1;; ++z) {
            // Line by line: a text moved to line z stands below the lowest bottom of the texts on
            // earlier lines that share its height; versatz keeps that shift for the push-down
            // below.
            bool weitere = false;
            for (Stueck &s : stuecke) {
                if (s.inhalt.trimmed().isEmpty() || s.raum.zeile != z)
                    continue;
                weitere = true;
                double oben = s.origOben;
                for (const Stueck &t : stuecke)
                    if (!t.inhalt.trimmed().isEmpty() && t.raum.zeile < z && t.raum.oben < s.raum.unten
                        && s.raum.oben < t.raum.unten)
                        oben = std::max(oben, t.origOben + t.versatz
                                                  + std::max(t.hoehe, t.text.zeilen.size() * t.text.zeilenhoehe));
                s.versatz = oben - s.origOben;
            }
            if (!weitere)
                break;
        }

        // A control that grew pushes down what lies below it and would now be overlapped, keeping
        // the designed gap; what it does not reach stays where it is. A framed box grows with the
        // texts inside it, and boxes side by side grow alike.
        std::vector<size_t> reihe(stuecke.size());
        // Controls sorted by designed top, then bottom, so every possible pusher comes before what
        // it pushes.
        for (size_t i = 0; i < reihe.size(); ++i)
            reihe[i] = i;
        std::stable_sort(reihe.begin(), reihe.end(), [&](size_t a, size_t b) {
            if (stuecke[a].origOben != stuecke[b].origOben)
                return stuecke[a].origOben < stuecke[b].origOben;
            return stuecke[a].origUnten < stuecke[b].origUnten;
        });
        auto unten = [](const Stueck &s) { return s.oben + s.hoehe; };
        // Up to 8 rounds, because a frame that grows can push further controls, which can grow
        // other frames.
        for (int runde = 0; runde < 8; ++runde) {
            bool gewachsen = false;
            for (size_t k = 0; k < reihe.size(); ++k) {
                Stueck &c = stuecke[reihe[k]];
                double schub = 0;
                for (size_t j = 0; j < k; ++j) {
                    const Stueck &g = stuecke[reihe[j]];
                    // g pushes c when g lay wholly above c by design, they overlap horizontally
                    // and g's grown bottom now passes c's designed top. c then moves by g's
                    // growth: g at 0–200 grown to 500 moves c from 260 to 560.
                    const bool darunter = g.origUnten <= c.origOben;
                    const bool nebeneinander = g.spanneL < c.spanneR && c.spanneL < g.spanneR;
                    if (darunter && nebeneinander && unten(g) > c.origOben)
                        schub = std::max(schub, unten(g) - g.origUnten);
                }
                // What stands on one line moves down together.
                for (const Stueck &d : stuecke)
                    if (&d != &c && !d.rahmen && !c.rahmen && d.origOben < c.origUnten && c.origOben < d.origUnten)
                        schub = std::max(schub, d.oben - d.versatz - d.origOben);
                // d.oben - d.versatz - d.origOben is the push d received; controls on one designed
                // line share the largest one. Frames take no part in this.
                if (std::abs(c.origOben + schub + c.versatz - c.oben) > 0.5)
                    gewachsen = true;
                c.oben = c.origOben + schub + c.versatz;
            }
            for (Stueck &f : stuecke) {
                if (!f.rahmen)
                    continue;
                // A frame reaches down to the lowest text that starts inside it, plus the margin
                // designed below that text: frame 0–1000 with a text at 100–300 grown to bottom
                // 700 becomes 700 + 700 = 1400 high. Frames with the same designed span share the
                // largest height.
                double hoehe = f.e->hoehe;
                for (const Stueck &t : stuecke)
                    if (!t.rahmen && t.e->art != Art::Linie && t.e->art != Art::Bild && t.e->links >= f.e->links &&
                        t.e->links < f.e->links + f.e->breite && t.origOben >= f.origOben && t.origOben < f.origUnten)
                        hoehe = std::max(hoehe, unten(t) + std::max(0.0, f.origUnten - t.origUnten) - f.oben);
                for (const Stueck &n : stuecke)
                    if (n.rahmen && &n != &f && n.origOben == f.origOben && n.origUnten == f.origUnten)
                        hoehe = std::max(hoehe, n.hoehe);
                if (hoehe > f.hoehe + 0.5) {
                    f.hoehe = hoehe;
                    gewachsen = true;
                }
            }
            if (!gewachsen)
                break;
        }
        // The band is at least as deep as its lowest control. It also grows by the push of any
        // control that ended inside the band by design and now passes its bottom.
        double hoehe = band.hoehe;
        double schub = 0;
        for (const Stueck &s : stuecke) {
            if (s.origUnten <= band.hoehe && unten(s) > band.hoehe)
                schub = std::max(schub, unten(s) - s.origUnten);
            hoehe = std::max(hoehe, unten(s));
        }
        hoehe = std::max(hoehe, band.hoehe + schub);

        // The band's corner on the page: the margins plus y.
        const QPointF ecke = ursprung + QPointF(0, y);
        for (const Stueck &s : stuecke) {
            const Element &e = *s.e;
            const QRectF box(ecke + QPointF(s.links, s.oben), QSizeF(s.rechts - s.links, s.hoehe));
            switch (e.art) {
            case Art::Linie:
                // For a line, the box's top-left and bottom-right are its two ends.
                satz.posten << Satz::Posten{Satz::Linie, box, {}, {}, 0, e.farbe, {}};
                break;
            case Art::Bild: {
                if (e.hintergrund.isValid())
                    satz.posten << Satz::Posten{Satz::Flaeche, box, {}, {}, 0, e.hintergrund, {}};
                if (e.bild.trimmed().isEmpty()) {
                    satz.posten << Satz::Posten{Satz::Rahmen, box, {}, {}, 0, e.farbe, {}};
                } else if (mitBildern) {
                    if (!Bilder::vorhanden(e.bild))
                        throw DruckFehler(DruckFehler::DateiNichtGefunden,
                                          QStringLiteral("Datei nicht gefunden: %1").arg(e.bild));
                    QString fehler;
                    Bilder::Bild bild = Bilder::laden(e.bild, &fehler);
                    if (!bild.gueltig())
                        throw DruckFehler(DruckFehler::UngueltigesBild, fehler);
                    satz.posten << Satz::Posten{Satz::Bild, box, {}, {}, 0, {}, bild};
                }
                break;
            }
            default: {
                if (e.hintergrund.isValid())
                    satz.posten << Satz::Posten{Satz::Flaeche, box, {}, {}, 0, e.hintergrund, {}};
                const double lh = s.text.zeilenhoehe;
                for (int i = 0; i < int(s.text.zeilen.size()); ++i) {
                    const double b = s.text.breiten.at(i);
                    double x = box.left();
                    // A hanging field's further lines start at folgeLinks from the band's left
                    // edge; other lines follow the alignment within the box.
                    if (i > 0 && s.folgeLinks >= 0)
                        x = ecke.x() + s.folgeLinks;
                    else if (e.ausrichtung & Qt::AlignRight)
                        x = box.right() - b;
                    else if (e.ausrichtung & Qt::AlignHCenter)
                        x = box.left() + (box.width() - b) / 2.0;
                    // Line i stands i line heights below the box's top.
                    const QRectF zeile(QPointF(x, box.top() + i * lh), QSizeF(b, lh));
                    satz.posten << Satz::Posten{Satz::Text, zeile, s.text.zeilen.at(i), s.schrift,
                                                s.text.oberlaenge, e.farbe, {}};
                }
                break;
            }
            }
        }
        y += hoehe;
    };

    // -1 when there are no rows; feet bands then show row -1, which feldwert returns as an empty
    // value.
    const int letzte = int(m_zeilen.size()) - 1;
    auto folge = [&](Bereichsart art, int zeile) {
        for (const Bereich &b : m_bereiche)
            if (b.art() == art)
                bandSetzen(b, zeile);
    };
    // One long page, built in this order: report head, page head, each detail band once per data
    // row, report foot, page foot. Heads show the first row and feet the last.
    folge(Berichtskopf, 0);
    folge(Seitenkopf, 0);
    for (const Bereich &b : m_bereiche)
        if (b.art() == Detail)
            for (int i = 0; i < m_zeilen.size(); ++i)
                bandSetzen(b, i);
    folge(Berichtsfuss, letzte);
    folge(Seitenfuss, letzte);

    // At least the roll width across, and as high as all bands plus the margins.
    satz.seite = QSizeF(std::max(RollenBreite, double(m_raender.left() + m_breite + m_raender.right())),
                        m_raender.top() + y + m_raender.bottom());
    return satz;
}

QStringList Bericht::textAuszug() const
{
    // Lines ordered by rounded top, then left, each as "top left text", for example "1440 720
    // Summe".
    const Satz satz = setzen(false);
    QVector<const Satz::Posten *> texte;
    for (const Satz::Posten &p : satz.posten)
        if (p.typ == Satz::Text && !p.text.isEmpty())
            texte << &p;
    std::stable_sort(texte.begin(), texte.end(), [](const Satz::Posten *a, const Satz::Posten *b) {
        const long ya = std::lround(a->r.top()), yb = std::lround(b->r.top());
        if (ya != yb)
            return ya < yb;
        return a->r.left() < b->r.left();
    });
    QStringList zeilen;
    for (const Satz::Posten *p : texte)
        zeilen << QStringLiteral("%1 %2 %3").arg(std::lround(p->r.top())).arg(std::lround(p->r.left())).arg(p->text);
    return zeilen;
}

QSizeF Bericht::seitengroesse() const
{
    return setzen(false).seite;
}

void Bericht::drucken()
{
    const Satz satz = setzen(true);
    // One page, painted by a callback that reads satz by reference, so it may only be used while
    // this function runs.
    Drucker::Dokument d{m_name, satz.seite, 1, [&satz](QPainter &p, int) { satz.zeichnen(p); }};
    // Positive job numbers are kept for offeneAuftraege.
    const int auftrag = Drucker::drucken(d);
    if (auftrag > 0)
        m_auftraege << auftrag;
}

void Bericht::pdfSchreiben(const QString &datei)
{
    const Satz satz = setzen(true);
    Drucker::Dokument d{m_name, satz.seite, 1, [&satz](QPainter &p, int) { satz.zeichnen(p); }};
    Drucker::pdfSchreiben(d, datei);
}

int Bericht::offeneAuftraege()
{
    const int offen = Drucker::offeneAuftraege(m_auftraege);
    // Once no job is open, the list is cleared so later checks start fresh.
    if (offen == 0)
        m_auftraege.clear();
    return offen;
}

namespace {

class Seitenansicht : public QWidget
{
public:
    Seitenansicht(std::function<void(QPainter &)> zeichnen, const QSizeF &seite, double massstab)
        : m_zeichnen(std::move(zeichnen)), m_massstab(massstab)
    {
        // One pixel more than the scaled page, so the page's last pixel row and column stay
        // visible.
        setFixedSize((seite * massstab).toSize() + QSize(1, 1));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The painter scales twips to screen pixels, so the same Satz paints here as on paper.
        p.scale(m_massstab, m_massstab);
        m_zeichnen(p);
    }

private:
    std::function<void(QPainter &)> m_zeichnen;
    double m_massstab;
};

} // namespace

void Bericht::vorschau(QWidget *eltern)
{
    // The layout, including loading every picture, runs before the hook is consulted, so a missing
    // picture throws even when the preview is intercepted.
    const Satz satz = setzen(true);
    if (vorschauHaken()) {
        vorschauHaken()(*this);
        return;
    }
    QScreen *bildschirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen();
    const double dpi = bildschirm ? bildschirm->logicalDotsPerInchX() : 96.0;
    // At 96 dpi the scale is 1/15: 1440 twips become 96 pixels.
    const double massstab = dpi / 1440.0;

    QDialog fenster(eltern);
    fenster.setObjectName(m_name);
    fenster.setWindowTitle(m_name);
    fenster.setModal(true);
    auto *rahmen = new QVBoxLayout(&fenster);
    auto *flaeche = new QScrollArea(&fenster);
    flaeche->setBackgroundRole(QPalette::Dark);
    flaeche->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    flaeche->setWidget(new Seitenansicht([&satz](QPainter &p) { satz.zeichnen(p); }, satz.seite, massstab));
    rahmen->addWidget(flaeche);
    auto *knoepfe = new QDialogButtonBox(&fenster);
    QPushButton *schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("cmdSchliessen"));
    schliessen->setMinimumHeight(Steuerelemente::zeilenhoehe());
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &fenster, &QDialog::reject);
    rahmen->addWidget(knoepfe);

    if (!m_fenster.isEmpty()) {
        // A stored window rectangle is in twips and is scaled like the page.
        auto px = [massstab](int twips) { return int(std::lround(twips * massstab)); };
        fenster.setGeometry(px(m_fenster.x()), px(m_fenster.y()), px(m_fenster.width()), px(m_fenster.height()));
    } else {
        const QSize seite = (satz.seite * massstab).toSize();
        // The dialog is the page plus 60 pixels across and plus 80 for the button row, but no
        // higher than four fifths of the available screen (700 without a screen).
        const int hoehe = bildschirm ? bildschirm->availableGeometry().height() * 4 / 5 : 700;
        fenster.resize(seite.width() + 60, std::min(hoehe, seite.height() + 80));
    }
    fenster.exec();
}

QFont Bericht::schriftart(const QString &familie, double punkt, bool fett)
{
    QFont f(familie);
    f.setPointSizeF(punkt);
    f.setBold(fett);
    return f;
}

QString Bericht::formatieren(const QVariant &wert, const QString &format)
{
    // An invalid, null or blank-text value prints as nothing, whatever the format.
    if (!wert.isValid() || wert.isNull())
        return {};
    if (wert.typeId() == QMetaType::QString && wert.toString().trimmed().isEmpty())
        return {};
    const QString f = format.trimmed();
    if (f.isEmpty())
        return alsText(wert);
    // A pattern without digit places, or a value that is no number, falls back to the plain text.
    // For example, 1234.5 with "Currency" gives "1.234,50 €".
    const Zahlenmuster m = musterLesen(f);
    const auto zahl = alsZahl(wert);
    if (!m.gueltig || !zahl)
        return alsText(wert);
    // Text that reads as an amount is formatted from its exact cents rather than from a double.
    if (wert.typeId() == QMetaType::QString)
        if (const auto b = Betrag::lesen(wert.toString().trimmed()))
            return musterAnwenden(m, *b);
    return musterAnwenden(m, *zahl);
}

void Bericht::schriftenEinrichten()
{
    // Metric twins where there are some (Arial); Tahoma and MS Sans Serif are close enough to
    // it, Verdana is wide like DejaVu Sans.
    const QStringList arial{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // The substitutions are global for QFont, so they affect every font in the process that names
    // these families.
    QFont::insertSubstitutions(QStringLiteral("Arial"), arial);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), arial);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), arial);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

void Bericht::vorschauAbfangen(std::function<void(const Bericht &)> abfangen)
{
    // An empty function turns the interception off again, and vorschau shows its dialog.
    vorschauHaken() = std::move(abfangen);
}

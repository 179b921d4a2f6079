#include "common/Umbruchknopf.h"

#include "common/Lesbarkeit.h"
#include "common/Silbentrennung.h"
#include "common/Steuerelemente.h"

#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <functional>
#include <numeric>

namespace {
constexpr int Rand = 3;
constexpr int Abstand = 2;
const QChar Weiter(0x2026);
const QChar Fest(0x00A0);

QString zeigbar(QString s)
{
    return s.replace(Fest, QLatin1Char(' '));
}

qint64 gemesseneZeichen = 0;

int messen(const QFontMetrics &fm, const QString &t)
{
    gemesseneZeichen += t.size();
    return fm.horizontalAdvance(t);
}

// Whether a text fits in the width. A long text is measured only as far as the width could reach
// first: what passes the width there does not fit, however it goes on.
bool passt(const QFontMetrics &fm, const QString &t, int breite)
{
    const qsizetype reichweite = 16 + 4 * qsizetype(std::max(1, breite)) / std::max(1, fm.averageCharWidth());
    if (t.size() > reichweite && messen(fm, t.left(reichweite)) > breite)
        return false;
    return messen(fm, t) <= breite;
}

// The end of the longest part of the word from von on that fits the width, at least one character
// on. Its letters' widths added up tell where to look; a few measurements of about a line settle it
// (kerning and shaping make the whole differ a little from the sum), so no part much longer than
// the line is measured.
qsizetype reicht(const QString &wort, qsizetype von, const QFontMetrics &fm, int breite)
{
    const qsizetype n = wort.size();
    const auto breit = [&](qsizetype bis) { return messen(fm, zeigbar(wort.mid(von, bis - von))); };
    qsizetype k = von;
    for (int summe = 0; k < n; ++k) {
        summe += fm.horizontalAdvance(wort.at(k) == Fest ? QChar(QLatin1Char(' ')) : wort.at(k));
        if (summe > breite)
            break;
    }
    // gut fits (or is the least), schlecht does not (n + 1: the whole may fit).
    qsizetype gut = von + 1, schlecht = n + 1;
    k = std::clamp(k, von + 1, n);
    if (breit(k) <= breite) {
        gut = k;
        for (qsizetype schritt = 1; gut < n; schritt *= 2) {
            const qsizetype weiter = std::min(n, gut + schritt);
            if (breit(weiter) > breite) {
                schlecht = weiter;
                break;
            }
            gut = weiter;
        }
    } else {
        schlecht = k;
        for (qsizetype schritt = 1; schlecht - schritt > von + 1; schritt *= 2) {
            const qsizetype zurueck = schlecht - schritt;
            if (breit(zurueck) <= breite) {
                gut = zurueck;
                break;
            }
            schlecht = zurueck;
        }
    }
    while (schlecht <= n && schlecht - gut > 1) {
        const qsizetype m = gut + (schlecht - gut) / 2;
        (breit(m) <= breite ? gut : schlecht) = m;
    }
    return gut;
}

// Where a word from von on breaks to fill a width: at its last hyphen that fits, else at its last
// syllable that fits with a hyphen added, else where the room ends.
struct Schnitt {
    qsizetype bis;
    bool strich; // a hyphen added
};

Schnitt schneiden(const QString &wort, qsizetype von, const QFontMetrics &fm, int breite)
{
    const qsizetype e = reicht(wort, von, fm, breite);
    if (e >= wort.size())
        return {wort.size(), false};
    const QList<Silbentrennung::Stelle> stellen = Silbentrennung::stellen(wort, von, e);
    for (auto s = stellen.crbegin(); s != stellen.crend(); ++s)
        if (s->strich && s->nach > von + 1)
            return {s->nach, false};
    for (auto s = stellen.crbegin(); s != stellen.crend(); ++s)
        if (!s->strich && messen(fm, zeigbar(wort.mid(von, s->nach - von)) + QLatin1Char('-')) <= breite)
            return {s->nach, true};
    return {e, false};
}

// Between words; a word wider than the whole width at its hyphen or a syllable.
QStringList umbrechen(const QString &text, const QFont &schrift, int breite)
{
    const QFontMetrics fm(schrift);
    const int b = std::max(1, breite);
    QStringList zeilen;
    for (const QString &absatz : text.split(QLatin1Char('\n'))) {
        QString zeile;
        for (const QString &wort : absatz.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString probe = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
            if (passt(fm, zeigbar(probe), b)) {
                zeile = probe;
                continue;
            }
            if (!zeile.isEmpty())
                zeilen << zeigbar(zeile);
            qsizetype von = 0;
            for (;;) {
                const Schnitt s = schneiden(wort, von, fm, b);
                if (s.bis >= wort.size())
                    break;
                zeilen << zeigbar(wort.mid(von, s.bis - von)) + (s.strich ? QStringLiteral("-") : QString());
                von = s.bis;
            }
            zeile = wort.mid(von);
        }
        zeilen << zeigbar(zeile);
    }
    return zeilen;
}

// A text that does not fit the width, its middle left out for "…": only as much of its start
// and its end is measured as the width could show.
QString mitteGekuerzt(const QString &t, const QFontMetrics &fm, int breite)
{
    const qsizetype reichweite = 16 + 4 * qsizetype(std::max(1, breite)) / std::max(1, fm.averageCharWidth());
    const QString kurz = t.size() <= 2 * reichweite + 1 ? t : t.left(reichweite) + QChar(0x2026) + t.right(reichweite);
    gemesseneZeichen += kurz.size();
    return fm.elidedText(kurz, Qt::ElideMiddle, breite);
}

// The room of one line.
struct Zeilenplatz {
    QRect ort;
    bool nebenEcke = false;
};

// n lines centred in the room; those level with the corner box start beside it.
QVector<Zeilenplatz> zeilenplaetze(int n, const QSize &platz, const QSize &ecke, int hoehe)
{
    QVector<Zeilenplatz> p;
    const int oben = std::max(0, (platz.height() - n * hoehe) / 2);
    for (int i = 0; i < n; ++i) {
        const int y = oben + i * hoehe;
        const bool neben = !ecke.isEmpty() && y < ecke.height() && ecke.width() < platz.width();
        const int x = neben ? ecke.width() : 0;
        p.append({QRect(x, y, platz.width() - x, hoehe), neben});
    }
    return p;
}

struct Umbruch {
    QStringList zeilen;
    QVector<QRect> orte;
    int gesetzt = 0;   // words placed whole
    bool alle = false;
};

// The words one after the other into the lines, each line as full as it takes them. A line beside
// the corner that takes not even its first word stays empty; a word wider than a whole line breaks
// where the line ends (only with brechen, else the words stop there).
Umbruch fuellen(const QStringList &woerter, const QFontMetrics &fm, const QVector<Zeilenplatz> &plaetze, bool brechen)
{
    Umbruch u;
    const qsizetype n = woerter.size();
    qsizetype w = 0;
    QString aktuell = n > 0 ? woerter.first() : QString();
    for (const Zeilenplatz &platz : plaetze) {
        if (w >= n)
            break;
        const int b = platz.ort.width();
        QString zeile;
        while (w < n) {
            const QString probe = zeile.isEmpty() ? aktuell : zeile + QLatin1Char(' ') + aktuell;
            if (passt(fm, zeigbar(probe), b)) {
                zeile = probe;
                if (++w < n)
                    aktuell = woerter.at(w);
                continue;
            }
            // Beside the corner a word breaks only where it breaks anyway: wider than a whole line.
            if (!zeile.isEmpty() || !brechen
                || (platz.nebenEcke && passt(fm, zeigbar(aktuell), platz.ort.right() + 1)))
                break;
            const auto [vorn, hinten] = Beschriftung::trennen(aktuell, fm, b);
            // Beside the corner only at a hyphen or a syllable: no fragment there.
            if (platz.nebenEcke && !vorn.endsWith(QLatin1Char('-')))
                break;
            zeile = vorn;
            aktuell = hinten;
            break;
        }
        if (zeile.isEmpty() && !platz.nebenEcke)
            break; // a word that may not break and does not fit
        if (!zeile.isEmpty()) {
            u.zeilen << zeigbar(zeile);
            u.orte << platz.ort;
        }
    }
    u.gesetzt = int(w);
    u.alle = w >= n;
    return u;
}

QStringList woerterVon(const QString &text)
{
    return Beschriftung::gebunden(text.simplified()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The font to start from (the one given, grown to the row font where it is smaller) and the
// sizes down to the smallest that still reads as the row font.
QVector<QFont> groessen(const QFont &schrift)
{
    QFont f = Steuerelemente::lesbar(schrift) ? schrift : Lesbarkeit::mindestens(schrift);
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFontInfo(schrift).pointSizeF());
    QVector<QFont> g{f};
    for (double punkt = f.pointSizeF() - 0.5; punkt > 1; punkt -= 0.5) {
        QFont k(f);
        k.setPointSizeF(punkt);
        if (!Steuerelemente::lesbar(k))
            break;
        g << k;
    }
    return g;
}

bool ganzGesetzt(const QStringList &woerter, const QFont &f, const QSize &platz, const QSize &ecke, bool brechen,
                 Beschriftung::Satz &s)
{
    const QFontMetrics fm(f);
    const int hoehe = fm.height();
    const int hoechstens = std::max(1, platz.height() / std::max(1, hoehe));
    for (int n = 1; n <= hoechstens; ++n) {
        const Umbruch u = fuellen(woerter, fm, zeilenplaetze(n, platz, ecke, hoehe), brechen);
        if (!u.alle)
            continue;
        s.schrift = f;
        s.zeilen = u.zeilen;
        s.passt = true;
        s.gekuerzt = false;
        s.orte = ecke.isEmpty() ? QVector<QRect>() : u.orte;
        return true;
    }
    return false;
}

bool hatZiffer(const QString &w)
{
    for (const QChar c : w)
        if (c.isDigit())
            return true;
    return false;
}

// A figure ("2021", "0,2 l", "6 Stück") or the dash between two ("2021 – 0,2 l"): what tells like
// dishes apart. "&" and "/" join words, not figures.
bool figurOderZeichen(const QString &w)
{
    return hatZiffer(w) || w == QStringLiteral("\u2013") || w == QStringLiteral("-");
}

// A long word's start where a part of it may end, for a word shortened to it with "…": at a
// place where it breaks ("Wildschwein…" of "Wildschweinrückenmedaillons"), of at least six letters
// and two syllables, never between two like letters ("Kartoffel…", never "Kartof…", "Tages…" or
// "Schwei…"). Longest first, none longer than hoechstens characters.
QStringList anfaenge(const QString &wort, qsizetype hoechstens = 48)
{
    QStringList a;
    const QList<Silbentrennung::Stelle> stellen = Silbentrennung::stellen(wort, 0, std::min(hoechstens, wort.size() - 1));
    for (qsizetype i = stellen.size() - 1; i >= 1; --i) {
        const qsizetype k = stellen.at(i).nach;
        qsizetype buchstaben = 0;
        for (qsizetype j = 0; j < k; ++j)
            buchstaben += wort.at(j).isLetter() ? 1 : 0;
        if (!stellen.at(i).strich && buchstaben >= 6
            && wort.at(k - 1).toLower() != wort.at(k).toLower())
            a << wort.left(k) + Weiter;
    }
    return a;
}

// A word where it does not fit after "…": its end from a hyphen on ("…Limonade"), else its
// start to where a part ends ("Kartoffel…"), never a piece of it after the mark; only a word
// without either is cut where the room ends, at its start.
QString endeAb(const QString &wort, const QFontMetrics &fm, int breite)
{
    // The ends from the hyphens on get shorter: the first that fits, found by halving.
    QVector<qsizetype> striche;
    for (qsizetype k = 1; k + 1 < wort.size(); ++k)
        if (wort.at(k - 1) == QLatin1Char('-'))
            striche << k;
    const auto endePasst = [&](qsizetype k) { return passt(fm, QString(Weiter) + wort.mid(k), breite); };
    qsizetype unten = 0, oben = striche.size();
    while (unten < oben) {
        const qsizetype m = unten + (oben - unten) / 2;
        if (endePasst(striche.at(m)))
            oben = m;
        else
            unten = m + 1;
    }
    if (unten < striche.size())
        return QString(Weiter) + wort.mid(striche.at(unten));
    for (const QString &anfang : anfaenge(wort, reicht(wort, 0, fm, breite)))
        if (passt(fm, anfang, breite))
            return anfang;
    const QString anfang = wort.left(reicht(wort, 0, fm, breite) + 1);
    gemesseneZeichen += anfang.size();
    return fm.elidedText(anfang, Qt::ElideRight, breite);
}

} // namespace

namespace Beschriftung {

qint64 gemessen()
{
    return gemesseneZeichen;
}

QPair<QString, QString> trennen(const QString &wort, const QFontMetrics &fm, int breite)
{
    const Schnitt s = schneiden(wort, 0, fm, breite);
    return {wort.left(s.bis) + (s.strich ? QStringLiteral("-") : QString()), wort.mid(s.bis)};
}

} // namespace Beschriftung

namespace {

// No key shows more than a few lines: of a longer name only the words of its start and its end
// count when it is told from others, which keeps that work bounded for any length.
QString gekappt(const QString &name)
{
    constexpr qsizetype Haelfte = 150;
    if (name.size() <= 2 * Haelfte)
        return name;
    const qsizetype vorn = name.lastIndexOf(QLatin1Char(' '), Haelfte);
    const qsizetype hinten = name.indexOf(QLatin1Char(' '), name.size() - Haelfte);
    return (vorn > 0 ? name.left(vorn) : name.left(Haelfte)) + QLatin1Char(' ')
           + (hinten >= 0 ? name.mid(hinten + 1) : name.right(Haelfte));
}

QStringList gekappt(QStringList namen)
{
    for (QString &n : namen)
        n = gekappt(n);
    return namen;
}

QString kernVon(QString w);
bool fuellwort(const QString &kern);
bool zeichen(const QString &kern);

// A word after which a line may not end where words are left out: a preposition, an article,
// "und", a sign.
bool anschliessend(const QString &wort)
{
    return fuellwort(kernVon(wort));
}

// A word that reads only with the one after it: "mit", "ohne" (what is served), a sign ("Ø 26 cm").
bool leitet(const QString &wort)
{
    const QString k = kernVon(wort);
    return k == QLatin1String("mit") || k == QLatin1String("ohne") || zeichen(k);
}

// Where a name's end begins: its last word with the word that leads to it and the figures and
// signs before it.
qsizetype endeVon(const QStringList &woerter)
{
    qsizetype ende = woerter.size() - 1;
    if (ende > 1 && leitet(woerter.at(ende - 1)))
        --ende;
    while (ende > 1 && figurOderZeichen(woerter.at(ende - 1)))
        --ende;
    return std::max<qsizetype>(ende, 0);
}

} // namespace

namespace Beschriftung {

QString gebunden(const QString &text)
{
    // A number (digits, with a decimal comma or thousands points) and the blank after it.
    // A number after a blank, at the start or after an opening bracket or quote: "(3 Stück)".
    static const QRegularExpression zahl(
        QStringLiteral("(?<![^\\s(\\[\u201E\u201C\u201A\"'])([-+]?\\d+(?:[.,]\\d+)*(?:,-)?) (?=\\S)"));
    // And "Nr." with the number after it: "Anna (Nr. 12)" never ends a line on "Nr.".
    static const QRegularExpression nummer(QStringLiteral("(?<![^\\s(\\[])(Nr\\.) (?=\\d)"));
    QString t = text;
    t.replace(zahl, QStringLiteral("\\1\u00A0"));
    t.replace(nummer, QStringLiteral("\\1\u00A0"));
    return t;
}

QStringList zeilen(const QString &text, const QFont &schrift, int breite)
{
    return umbrechen(gebunden(text), schrift, breite);
}

Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, const QSize &ecke)
{
    Satz s{schrift, {}, true, false, {}};
    const QString t = text.simplified();
    if (t.isEmpty())
        return s;
    // Most captions fit on one line as they are: no layout for those.
    const QFontMetrics fm0(schrift);
    if (ecke.isEmpty() && Steuerelemente::lesbar(schrift) && passt(fm0, t, platz.width())
        && fm0.height() <= platz.height()) {
        s.zeilen << t;
        return s;
    }
    const QStringList woerter = woerterVon(t);
    const QVector<QFont> schriften = groessen(schrift);
    // Between words first, at every size; inside a word only where it is wider than the room.
    for (const bool brechen : {false, true})
        for (const QFont &f : schriften)
            if (ganzGesetzt(woerter, f, platz, ecke, brechen, s))
                return s;

    // Too long for the key even at the row font: its start, and on the last line its end.
    const QFont f = schriften.last();
    const QFontMetrics fm(f);
    const int hoehe = fm.height();
    const int n = std::max(1, platz.height() / std::max(1, hoehe));
    QVector<Zeilenplatz> plaetze = zeilenplaetze(n, platz, ecke, hoehe);
    // A last line beside the corner would leave the end too little room.
    while (plaetze.size() > 1 && plaetze.last().nebenEcke)
        plaetze.removeFirst();
    s.schrift = f;
    s.passt = false;
    s.gekuerzt = true;
    const QRect letzte = plaetze.last().ort;
    const int b = letzte.width();
    if (plaetze.size() > 1 && woerter.size() == 1) {
        // One long word: broken at its hyphens and syllables, the last line keeping its end.
        QString rest = woerter.first();
        for (qsizetype i = 0; i + 1 < plaetze.size(); ++i) {
            const Zeilenplatz &p = plaetze.at(i);
            const auto [vorn, hinten] = Beschriftung::trennen(rest, fm, p.ort.width());
            if (!vorn.endsWith(QLatin1Char('-')) || hinten.isEmpty())
                continue;
            s.zeilen << zeigbar(vorn);
            s.orte << p.ort;
            rest = hinten;
        }
        s.zeilen << mitteGekuerzt(zeigbar(rest), fm, b);
        s.orte << letzte;
        if (ecke.isEmpty())
            s.orte.clear();
        return s;
    }
    if (plaetze.size() == 1 || woerter.size() == 1) {
        s.zeilen = {mitteGekuerzt(zeigbar(t), fm, b)};
        s.orte = {letzte};
        if (ecke.isEmpty())
            s.orte.clear();
        return s;
    }
    // The start on the lines above, the end on the lines below: the last word with the figures
    // before it, after the mark and the figures of what is left out between ("… 2021 – 0,2 l",
    // "… 300 g … Folienkartoffel"); where that takes the start's room, the figures alone, else the
    // end alone. The start keeps at least the beginning of its first word.
    const qsizetype ende = endeVon(woerter);
    const QString mark(Weiter);
    for (int unten = 1; unten < plaetze.size(); ++unten) {
        const QVector<Zeilenplatz> oben = plaetze.mid(0, plaetze.size() - unten);
        Umbruch u = fuellen(woerter.mid(0, ende), fm, oben, true);
        // Where words are left out, the start does not end on a word that leads to them ("&", "vom").
        if (u.gesetzt < ende) {
            qsizetype bis = u.gesetzt;
            while (bis > 1 && anschliessend(woerter.at(bis - 1)))
                --bis;
            if (bis < u.gesetzt)
                u = fuellen(woerter.mid(0, bis), fm, oben, true);
        }
        if (u.zeilen.isEmpty() && ende > 0)
            continue;
        QStringList figuren;
        bool luecke = false;
        for (qsizetype i = u.gesetzt; i < ende; ++i)
            if (figurOderZeichen(woerter.at(i))) {
                if (luecke && !figuren.isEmpty())
                    figuren << mark;
                figuren << woerter.at(i);
                luecke = false;
            } else {
                luecke = true;
            }
        const bool ausgelassen = u.gesetzt < ende;
        // A dash alone tells nothing apart.
        if (std::none_of(figuren.cbegin(), figuren.cend(), hatZiffer))
            figuren.clear();
        QList<QStringList> enden;
        {
            QStringList mitEnde{mark};
            mitEnde << figuren;
            if (luecke && !figuren.isEmpty())
                mitEnde << mark;
            mitEnde << woerter.mid(ende);
            if (!ausgelassen)
                mitEnde.removeFirst();
            enden << mitEnde;
        }
        if (!figuren.isEmpty())
            enden << (QStringList{mark} + figuren + QStringList{mark});
        enden << (QStringList{mark} + woerter.mid(ende));
        QVector<Zeilenplatz> darunter = plaetze.mid(plaetze.size() - unten);
        for (Zeilenplatz &p : darunter)
            p.nebenEcke = false;
        // The mark also closer to the word after it: "…ohne Zwiebeln".
        for (qsizetype k = 0, m = enden.size(); k < m; ++k)
            if (enden.at(k).size() > 1 && enden.at(k).first() == mark)
                enden << (QStringList{mark + enden.at(k).at(1)} + enden.at(k).mid(2));
        for (const QStringList &rest : std::as_const(enden)) {
            const Umbruch e = fuellen(rest, fm, darunter, true);
            if (!e.alle)
                continue;
            s.zeilen = u.zeilen + e.zeilen;
            s.orte = u.orte + e.orte;
            if (!ausgelassen && rest.first() != mark) {
                s.passt = true;
                s.gekuerzt = false;
            }
            if (ecke.isEmpty())
                s.orte.clear();
            return s;
        }
    }
    // The last word alone is too long for the lines below: the start above, and on the last line
    // as much of the last word's end as fits, after the word that leads to it ("ohne …").
    plaetze.removeLast();
    const qsizetype letztes = woerter.size() - 1;
    const QString vorLetztem = letztes > 1 && leitet(woerter.at(letztes - 1)) ? zeigbar(woerter.at(letztes - 1)) + QLatin1Char(' ') : QString();
    const qsizetype start = letztes - (vorLetztem.isEmpty() ? 0 : 1);
    const Umbruch u = fuellen(woerter.mid(0, start), fm, plaetze, true);
    s.zeilen = u.zeilen;
    s.orte = u.orte;
    const QString vor = (u.gesetzt < start ? QString(Weiter) : QString()) + vorLetztem;
    s.zeilen << vor + endeAb(zeigbar(woerter.last()), fm, b - messen(fm, vor));
    s.orte << letzte;
    if (ecke.isEmpty())
        s.orte.clear();
    return s;
}

} // namespace Beschriftung

namespace {

// One word of a name: as it stands (a number bound to its unit), and as compared with the words
// of other names.
struct Wort {
    QString text;
    QString kern;  // lower case, without quotes, brackets and the comma after it
    bool fuell = false;  // a preposition, an article, "und", a sign: no caption ends on it
    bool zahl = false;
    // A part of a word joined by hyphens ("Ingwer-", "Zitronengras-", "Limonade"): the word's
    // number, and whether it follows the part before it without a blank.
    int verbund = -1;
    bool anschluss = false;
};

QString kernVon(QString w)
{
    w.replace(Fest, QLatin1Char(' '));
    static const QString rand = QStringLiteral("\u201E\u201C\u201D\u201A\u2018\u2019\u00AB\u00BB\"'()[],;:.!?");
    qsizetype a = 0, e = w.size();
    while (a < e && rand.contains(w.at(a)))
        ++a;
    while (e > a && rand.contains(w.at(e - 1)))
        --e;
    return w.mid(a, e - a).toLower();
}

bool fuellwort(const QString &kern)
{
    static const QSet<QString> woerter = {
        QStringLiteral("mit"), QStringLiteral("ohne"), QStringLiteral("und"), QStringLiteral("oder"),
        QStringLiteral("&"), QStringLiteral("+"), QStringLiteral("/"), QStringLiteral("vom"), QStringLiteral("von"),
        QStringLiteral("im"), QStringLiteral("in"), QStringLiteral("an"), QStringLiteral("am"), QStringLiteral("auf"),
        QStringLiteral("aus"), QStringLiteral("für"), QStringLiteral("nach"), QStringLiteral("zu"),
        QStringLiteral("zum"), QStringLiteral("zur"), QStringLiteral("über"), QStringLiteral("unter"),
        QStringLiteral("bei"), QStringLiteral("beim"), QStringLiteral("vor"), QStringLiteral("bis"),
        QStringLiteral("laut"), QStringLiteral("sowie"), QStringLiteral("der"),
        QStringLiteral("die"), QStringLiteral("das"), QStringLiteral("dem"), QStringLiteral("den"),
        QStringLiteral("des"), QStringLiteral("ein"), QStringLiteral("eine"), QStringLiteral("einem"),
        QStringLiteral("einen"), QStringLiteral("einer"), QStringLiteral("eines"), QStringLiteral("à"),
        QStringLiteral("a"), QStringLiteral("la"), QStringLiteral("le"), QStringLiteral("al"), QStringLiteral("au"),
        // Italian and French menus: "Carpaccio di Manzo", "Tiramisù della Casa", "Coq au Vin".
        QStringLiteral("di"), QStringLiteral("del"), QStringLiteral("della"), QStringLiteral("dello"),
        QStringLiteral("dei"), QStringLiteral("degli"), QStringLiteral("delle"), QStringLiteral("con"),
        QStringLiteral("alla"), QStringLiteral("allo"), QStringLiteral("alle"), QStringLiteral("ai"),
        QStringLiteral("da"), QStringLiteral("dal"), QStringLiteral("il"), QStringLiteral("lo"), QStringLiteral("e"),
        QStringLiteral("ed"), QStringLiteral("de"), QStringLiteral("du"), QStringLiteral("des"), QStringLiteral("aux"),
        QStringLiteral("et"),
        // A sign that reads only with the figure after it: "Ø 26 cm", "ca. 300 g".
        QStringLiteral("\u00F8"), QStringLiteral("\u2300"), QStringLiteral("ca"),
        QStringLiteral("\u2013"), QStringLiteral("-"), QStringLiteral("\u2026")};
    return kern.isEmpty() || woerter.contains(kern);
}

// A word that changes the word after it: "extra dry", "sehr scharf".
bool verstaerkt(const QString &kern)
{
    return kern == QLatin1String("extra") || kern == QLatin1String("sehr") || kern == QLatin1String("besonders");
}

// A sign that reads only with the figure after it.
bool zeichen(const QString &kern)
{
    return kern == QStringLiteral("\u00F8") || kern == QStringLiteral("\u2300") || kern == QLatin1String("ca");
}

// A word that changes what is served, kept in every proposal made from the name: a figure (a
// size, a vintage, a count), a size or a grade ("klein", "doppio", "Riserva", "extra dry").
bool serviert(const QString &kern, bool zahl)
{
    static const QSet<QString> woerter = {
        QStringLiteral("klein"), QStringLiteral("kleine"), QStringLiteral("kleiner"), QStringLiteral("kleines"),
        QStringLiteral("groß"), QStringLiteral("große"), QStringLiteral("großer"), QStringLiteral("großes"),
        QStringLiteral("gross"), QStringLiteral("grosse"), QStringLiteral("grosser"), QStringLiteral("grosses"),
        QStringLiteral("mini"), QStringLiteral("maxi"), QStringLiteral("xl"), QStringLiteral("xxl"),
        QStringLiteral("halb"), QStringLiteral("halbe"), QStringLiteral("halber"), QStringLiteral("halbes"),
        QStringLiteral("ganze"), QStringLiteral("ganzer"), QStringLiteral("ganzes"), QStringLiteral("doppelt"),
        QStringLiteral("doppelte"), QStringLiteral("doppelter"), QStringLiteral("doppeltes"), QStringLiteral("doppio"),
        QStringLiteral("double"), QStringLiteral("extra"), QStringLiteral("riserva"), QStringLiteral("reserva"),
        QStringLiteral("reserve"), QStringLiteral("alkoholfrei")};
    return zahl || woerter.contains(kern);
}

// A word that only joins others ("und", "&", a dash): it tells no name from another.
bool verbinder(const QString &kern)
{
    static const QSet<QString> woerter = {QStringLiteral("und"), QStringLiteral("oder"), QStringLiteral("sowie"),
                                          QStringLiteral("&"), QStringLiteral("+"), QStringLiteral("/"),
                                          QStringLiteral("e"), QStringLiteral("ed"), QStringLiteral("et"),
                                          QStringLiteral("\u2013"), QStringLiteral("-"), QStringLiteral("\u2026")};
    return kern.isEmpty() || woerter.contains(kern);
}

QVector<Wort> woerterMitKern(const QString &text)
{
    static const QRegularExpression fuge(QStringLiteral("(?<=\\p{L}-)(?=\\p{L})"));
    QVector<Wort> w;
    int verbund = 0;
    for (const QString &t : woerterVon(text)) {
        const QStringList teile = t.split(fuge);
        for (qsizetype j = 0; j < teile.size(); ++j) {
            const QString &teil = teile.at(j);
            QString ohneStrich = teil;
            if (teile.size() > 1 && ohneStrich.endsWith(QLatin1Char('-')))
                ohneStrich.chop(1);
            const QString k = kernVon(ohneStrich);
            w.append({teil, k, teile.size() == 1 && fuellwort(k), hatZiffer(teil), teile.size() > 1 ? verbund : -1,
                      j > 0});
        }
        ++verbund;
    }
    return w;
}

bool grossgeschrieben(const QString &t)
{
    for (const QChar c : t)
        if (c.isLetter())
            return c.isUpper();
    return false;
}

// What a capitalised word before a noun is: "Hausgemachter", "Rheinischer", "Kleine" an adjective,
// not the dish; "Schwarzwälder", "Grauburgunder", "Wiener" may be either (a place's, a grape's
// name), and the dish is named by both words.
enum class Art { Nomen, Beiwort, Beides };

Art art(const QString &kern)
{
    QString stamm;
    for (const QString &endung : {QStringLiteral("er"), QStringLiteral("es"), QStringLiteral("e")})
        if (kern.endsWith(endung)) {
            stamm = kern.chopped(endung.size());
            break;
        }
    if (stamm.size() < 3)
        return Art::Nomen;
    static const QStringList beiwortstaemme = {QStringLiteral("isch"), QStringLiteral("ig"), QStringLiteral("lich"),
                                               QStringLiteral("t"), QStringLiteral("ß"), QStringLiteral("en"),
                                               QStringLiteral("ein"), QStringLiteral("rm"), QStringLiteral("rz")};
    if (kern.endsWith(QLatin1String("er"))) {
        for (const QString &e : beiwortstaemme)
            if (stamm.endsWith(e))
                return Art::Beiwort;
        return Art::Beides;
    }
    static const QStringList stammenden = {QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("d"),
                                           QStringLiteral("g"), QStringLiteral("ch"), QStringLiteral("ß"),
                                           QStringLiteral("m"), QStringLiteral("r"), QStringLiteral("f"),
                                           QStringLiteral("k"), QStringLiteral("b"), QStringLiteral("z"),
                                           QStringLiteral("ss")};
    for (const QString &e : stammenden)
        if (stamm.endsWith(e))
            return Art::Beiwort;
    return Art::Nomen;
}

// A wine's grade or origin after its name ("Grauburgunder Spätlese", "Chianti Classico DOCG"):
// it names no dish of its own.
bool praedikat(const QString &kern)
{
    static const QSet<QString> woerter = {
        QStringLiteral("kabinett"), QStringLiteral("spätlese"), QStringLiteral("auslese"),
        QStringLiteral("beerenauslese"), QStringLiteral("trockenbeerenauslese"), QStringLiteral("eiswein"),
        QStringLiteral("qualitätswein"), QStringLiteral("prädikatswein"), QStringLiteral("landwein"),
        QStringLiteral("classico"), QStringLiteral("superiore"), QStringLiteral("crianza"),
        QStringLiteral("doc"), QStringLiteral("docg"), QStringLiteral("igt"), QStringLiteral("aoc"),
        QStringLiteral("vdp"), QStringLiteral("grand"), QStringLiteral("premier"), QStringLiteral("cru")};
    return woerter.contains(kern);
}

// A plain capitalised word that may follow a noun as part of the dish's name ("Kellerbier" after
// "Zehnthof", "Crema" after "Kaffee"): no comma between, no quote, no bracket, no figure.
bool nomenDanach(const QVector<Wort> &w, qsizetype i)
{
    static const QRegularExpression zeichen(QStringLiteral("[\u201E\u201C\u201D\u00AB\u00BB\"()\\[\\],;:]"));
    return i + 1 < w.size() && !w[i].text.contains(zeichen) && !w[i + 1].fuell && !w[i + 1].zahl
           && !w[i + 1].anschluss && w[i + 1].verbund < 0 && !w[i + 1].text.contains(zeichen)
           && grossgeschrieben(w[i + 1].text) && w[i + 1].kern != QLatin1String("art")
           && !serviert(w[i + 1].kern, false) && !praedikat(w[i + 1].kern) && art(w[i + 1].kern) != Art::Beiwort;
}

// The words that name the dish: its first noun ("Apfelstrudel" in "Hausgemachter Apfelstrudel
// mit Sahne", "Salatteller" in "Salatteller „Moselterrasse“"), after a word before it that may be
// the name itself ("Grauburgunder Spätlese", "Schwarzwälder Kirschtorte"), and a noun right after
// it that names the dish with it ("Zehnthof Kellerbier"). The last of them is the dish's head.
QVector<qsizetype> gerichtswoerter(const QVector<Wort> &w)
{
    QVector<qsizetype> mit;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w[i].fuell || w[i].zahl || !grossgeschrieben(w[i].text))
            continue;
        if (!mit.isEmpty() && praedikat(w[i].kern))
            return mit;
        const bool vorNomen = i + 1 < w.size() && !w[i + 1].fuell && !w[i + 1].zahl && !w[i + 1].text.isEmpty()
                              && !w[i + 1].anschluss && w[i + 1].text.at(0).isLetter() && w[i + 1].text.at(0).isUpper();
        const Art a = vorNomen ? art(w[i].kern) : Art::Nomen;
        if (a == Art::Beiwort)
            continue;
        if (a == Art::Beides) {
            mit << i;
            continue;
        }
        // Of a word joined by hyphens its last part names the thing ("…-Limonade").
        while (i + 1 < w.size() && w[i + 1].anschluss)
            ++i;
        mit << i;
        if (mit.size() == 1 && nomenDanach(w, i))
            mit << i + 1;
        return mit;
    }
    if (!mit.isEmpty())
        return mit;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (!w[i].fuell)
            return {i};
    return {0};
}

// Where "…" marks words left out: everywhere, only between words kept, at the first place only,
// nowhere.
enum class Marken { Alle, Zwischen, Eine, Keine };

// The words kept, in the name's order: brackets and quotes only around what stands whole inside
// them, a comma only before the word that follows it; "…" where words are left out, as marken says.

QString zusammen(const QVector<Wort> &w, const QVector<bool> &drin, Marken marken)
{
    bool mark = marken != Marken::Keine;
    const qsizetype n = w.size();
    QVector<bool> ohneKlammer(n, false);
    const auto paare = [&](QChar auf, QChar zu) {
        for (qsizetype i = 0; i < n; ++i) {
            if (!w[i].text.contains(auf))
                continue;
            qsizetype j = i;
            const bool gleich = auf == zu;
            while (j < n && !(w[j].text.contains(zu) && (!gleich || j > i || w[j].text.count(zu) > 1)))
                ++j;
            j = std::min(j, n - 1);
            bool ganz = true;
            for (qsizetype k = i; k <= j; ++k)
                ganz = ganz && drin[k];
            if (!ganz)
                for (qsizetype k = i; k <= j; ++k)
                    ohneKlammer[k] = true;
            i = j;
        }
    };
    paare(QLatin1Char('('), QLatin1Char(')'));
    paare(QLatin1Char('['), QLatin1Char(']'));
    paare(QChar(0x201E), QChar(0x201C));
    paare(QChar(0x00BB), QChar(0x00AB));
    paare(QLatin1Char('"'), QLatin1Char('"'));
    static const QRegularExpression klammern(QStringLiteral("[()\\[\\]\u201E\u201C\u201D\u00AB\u00BB\"]"));
    static const QRegularExpression komma(QStringLiteral("[,;:]+$"));
    QStringList teile;
    qsizetype vorher = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (!drin[i])
            continue;
        // A part of the same hyphenated word as the part before it joins it: "Ingwer-Limonade".
        const bool angehaengt = w[i].anschluss && vorher >= 0 && w[vorher].verbund == w[i].verbund && !teile.isEmpty();
        if (mark && i > vorher + 1 && !angehaengt && (vorher >= 0 || marken != Marken::Zwischen)) {
            teile << QString(Weiter);
            mark = marken != Marken::Eine;
        }
        QString t = w[i].text;
        if (ohneKlammer[i])
            t.remove(klammern);
        qsizetype nach = i + 1;
        while (nach < n && !drin[nach])
            ++nach;
        // A part's hyphen only before a part of its own word.
        if (w[i].verbund >= 0 && t.endsWith(QLatin1Char('-')) && (nach >= n || !w[nach].anschluss || w[nach].verbund != w[i].verbund))
            t.chop(1);
        if (angehaengt) {
            teile.last() += (mark && i > vorher + 1 ? QString(Weiter) : QString()) + t;
            vorher = i;
            continue;
        }
        if (nach != i + 1) {
            // Nor a dash bound to the number before it ("2021 –") without what follows it.
            static const QRegularExpression strich(QStringLiteral("[\\s\u00A0]*[\u2013-]$"));
            t.remove(komma);
            if (w[i].zahl)
                t.remove(strich);
        }
        if (!t.isEmpty())
            teile << t;
        vorher = i;
    }
    if (mark && marken != Marken::Zwischen && vorher < n - 1)
        teile << QString(Weiter);
    return zeigbar(teile.join(QLatin1Char(' ')));
}

// For each word the span of words it reads only with (itself where none): the words between
// quotes, "Art" and the word before it, a small word in lower case and the noun after it
// ("kleine Portion") or, at the end, the noun before it ("Pommes frites"), a preposition or "und"
// with the noun it leads to ("ohne Ajvar", "mit süßem Senf", "vom Schwein", "& zwei Klößen"); with
// verbund, the parts of a word joined by hyphens too ("Kartoffel-Gurkensalat"). A bracket reads as
// a whole only where klammerGanz (its first and last word) says it stands so; else its words count
// alone, as any others.
QVector<std::pair<qsizetype, qsizetype>> einheiten(const QVector<Wort> &w, bool verbund,
                                                   const std::function<bool(qsizetype, qsizetype)> &klammerGanz = {})
{
    const qsizetype n = w.size();
    QVector<std::pair<qsizetype, qsizetype>> e(n);
    for (qsizetype i = 0; i < n; ++i)
        e[i] = {i, i};
    const auto binden = [&](qsizetype a, qsizetype b) {
        const qsizetype von = std::min(e[a].first, e[b].first), bis = std::max(e[a].second, e[b].second);
        for (qsizetype k = von; k <= bis; ++k)
            e[k] = {von, bis};
    };
    static const QRegularExpression anfuehrung(QStringLiteral("[\u201E\u201C\u201D\u00AB\u00BB\"]"));
    static const QRegularExpression rand(QStringLiteral("[\u201E\u201C\u201D\u00AB\u00BB\"()\\[\\],;:]"));
    static const QRegularExpression oeffnet(QStringLiteral("^[\u201E\u201C\u00BB\"(\\[]"));
    static const QRegularExpression schliesst(QStringLiteral("[,;:)\\]\u201C\u00AB\"]$"));
    const auto schlicht = [&](qsizetype i) {
        return !w[i].fuell && !w[i].zahl && w[i].verbund < 0 && !w[i].text.contains(rand);
    };
    // Quotes: from a word that opens them to the one that closes them.
    for (qsizetype i = 0; i < n; ++i) {
        const QString &t = w[i].text;
        if (!t.contains(anfuehrung))
            continue;
        const QChar auf = t.at(t.indexOf(anfuehrung));
        const QChar zu = auf == QChar(0x201E) ? QChar(0x201C) : auf == QChar(0x00BB) ? QChar(0x00AB) : auf;
        if (t.indexOf(zu, t.indexOf(auf) + 1) >= 0)
            continue;
        qsizetype j = i + 1;
        while (j < n && !w[j].text.contains(zu) && !(zu == QChar(0x201C) && w[j].text.contains(QChar(0x201D))))
            ++j;
        if (j < n)
            binden(i, j);
        i = j;
    }
    // Brackets too: "(Zwiebeln, Essig & Öl)" read as a whole or not at all, where they stand.
    for (qsizetype i = 0; i < n; ++i) {
        const QString &t = w[i].text;
        for (const auto &[auf, zu] : {std::pair(QLatin1Char('('), QLatin1Char(')')), std::pair(QLatin1Char('['), QLatin1Char(']'))}) {
            if (!t.contains(auf) || t.indexOf(zu, t.indexOf(auf)) >= 0)
                continue;
            qsizetype j = i + 1;
            while (j < n && !w[j].text.contains(zu))
                ++j;
            if (j < n && (!klammerGanz || klammerGanz(i, j)))
                binden(i, j);
        }
    }
    for (qsizetype i = 1; i < n; ++i) {
        if (w[i].kern == QLatin1String("art") && schlicht(i - 1) && !w[i - 1].text.endsWith(QLatin1Char(',')))
            binden(i - 1, i);
    }
    for (qsizetype i = 0; i < n; ++i) {
        // A size or a grade stands for itself: "doppio", not "Macchiato doppio".
        if (!schlicht(i) || grossgeschrieben(w[i].text) || w[i].kern.size() < 3 || serviert(w[i].kern, false)
            || verstaerkt(w[i].kern))
            continue;
        const bool komma = w[i].text.endsWith(QLatin1Char(','));
        if (!komma && i + 1 < n && schlicht(i + 1) && grossgeschrieben(w[i + 1].text))
            binden(i, i + 1);
        else if (i > 0 && schlicht(i - 1) && grossgeschrieben(w[i - 1].text) && !w[i - 1].text.endsWith(QLatin1Char(',')))
            binden(i - 1, i);
    }
    // A small word with what it leads to: up to its noun or figure, not past a comma or a bracket.
    for (qsizetype i = 0; i < n; ++i) {
        const bool zeichen = !w[i].kern.isEmpty() && !w[i].kern.at(0).isLetterOrNumber()
                             && w[i].kern != QLatin1String("&") && w[i].kern != QLatin1String("+")
                             && w[i].kern != QStringLiteral("\u2300");
        if (!w[i].fuell || w[i].kern.isEmpty() || zeichen)
            continue;
        if (w[i].text.contains(schliesst))
            continue;
        for (qsizetype j = i + 1; j < n && j <= i + 4; ++j) {
            if (w[j].text.contains(oeffnet) && !w[j].zahl)
                break;
            const bool nomen = w[j].zahl || (!w[j].fuell && grossgeschrieben(w[j].text));
            if (nomen) {
                qsizetype bis = j;
                while (bis + 1 < n && w[bis + 1].anschluss)
                    ++bis;
                binden(i, bis);
                break;
            }
            if (w[j].text.contains(schliesst) || (!w[j].fuell && !grossgeschrieben(w[j].text) && j + 1 >= n)) {
                // A word in lower case at the end or before a comma: "mit Schuss" has none such.
                if (!w[j].fuell)
                    binden(i, j);
                break;
            }
        }
    }
    // "extra dry" is not "dry": such a word reads only with the word it strengthens.
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (verstaerkt(w[i].kern) && !w[i + 1].fuell)
            binden(i, i + 1);
    if (verbund)
        for (qsizetype i = 1; i < n; ++i)
            if (w[i].anschluss && w[i].verbund >= 0 && w[i - 1].verbund == w[i].verbund)
                binden(i - 1, i);
    return e;
}

// Whether a text stands whole in the room (without the cut of setzen).
bool steht(const QString &text, const QFont &schrift, const QSize &platz, const QSize &ecke)
{
    // The choices for one key try the same texts again and again.
    static QHash<QString, bool> antworten;
    const QString schluessel = QStringLiteral("%1|%2x%3|%4x%5|%6")
                                   .arg(schrift.key()).arg(platz.width()).arg(platz.height())
                                   .arg(ecke.width()).arg(ecke.height()).arg(text);
    if (const auto a = antworten.constFind(schluessel); a != antworten.constEnd())
        return *a;
    if (antworten.size() > 20000)
        antworten.clear();
    Beschriftung::Satz s;
    const QStringList woerter = woerterVon(text);
    for (const bool brechen : {false, true})
        for (const QFont &f : groessen(schrift))
            if (ganzGesetzt(woerter, f, platz, ecke, brechen, s))
                return antworten[schluessel] = true;
    return antworten[schluessel] = false;
}

// What an einheit reads as, compared with other names: its words' compared forms.
QString einheitKern(const QVector<Wort> &w, const std::pair<qsizetype, qsizetype> &e)
{
    QStringList k;
    for (qsizetype i = e.first; i <= e.second; ++i)
        k << w[i].kern;
    return k.join(QLatin1Char(' '));
}

// The compared words of another name, and its words that read only together ("ohne Ajvar",
// "mit Sahne"): a word of ours that it has, but in another such group, tells us apart too.
struct Vergleich {
    QSet<QString> woerter;
    QSet<QString> einheiten;
};

QVector<Vergleich> kerneVon(const QStringList &andere)
{
    QVector<Vergleich> k;
    for (const QString &o : andere) {
        Vergleich v;
        const QVector<Wort> w = woerterMitKern(o);
        for (const Wort &x : w)
            v.woerter.insert(x.kern);
        const QVector<std::pair<qsizetype, qsizetype>> e = einheiten(w, false);
        for (qsizetype i = 0; i < w.size(); ++i)
            if (e[i].first == i && e[i].second > i)
                v.einheiten.insert(einheitKern(w, e[i]));
        k << v;
    }
    return k;
}

// The words of a name that another lacks, or has only in another group of words.
QVector<qsizetype> unterschied(const QVector<Wort> &w, const QVector<std::pair<qsizetype, qsizetype>> &einheit,
                               const Vergleich &v)
{
    QVector<qsizetype> d;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (verbinder(w[i].kern))
            continue;
        const bool gruppe = einheit[i].second > einheit[i].first;
        if (!v.woerter.contains(w[i].kern) || (gruppe && !v.einheiten.contains(einheitKern(w, einheit[i]))))
            d << i;
    }
    return d;
}

// Whether a small word kept leads nowhere: a preposition, an article or a sign at either end or
// before a gap ("Carpaccio di … Parmigiano"), a word that joins two at either end or beside a
// gap ("… & Parmigiano"). Only "mit" and "ohne" may open a caption: they say what is served.
bool haengt(const QVector<Wort> &w, const QVector<bool> &drin, qsizetype i)
{
    const qsizetype n = w.size();
    if (!drin[i] || !w[i].fuell)
        return false;
    const bool rechts = i + 1 < n && drin[i + 1];
    bool davor = false;
    for (qsizetype k = 0; k < i && !davor; ++k)
        davor = drin[k];
    if (!verbinder(w[i].kern))
        return !rechts || (!davor && w[i].kern != QLatin1String("mit") && w[i].kern != QLatin1String("ohne"));
    return !rechts || !davor || !drin[i - 1];
}

// Each small word that leads nowhere gets the words it leads to where they still stand whole,
// else it goes.
template <class F>
void ohneHaengendes(const QVector<Wort> &w, QVector<bool> &drin, const QVector<std::pair<qsizetype, qsizetype>> &ganzesWort,
                    F &&passt)
{
    const qsizetype n = w.size();
    // Words only come in here, or the word that hangs goes: a few rounds settle it.
    for (qsizetype runde = 0; runde <= n; ++runde) {
        bool geaendert = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!haengt(w, drin, i))
                continue;
            const QVector<bool> vorher = drin;
            // The neighbours it lacks, with the words they read with.
            for (const qsizetype k : {i - 1, i + 1})
                if (k >= 0 && k < n && !drin[k])
                    for (qsizetype j = ganzesWort[k].first; j <= ganzesWort[k].second; ++j)
                        drin[j] = true;
            bool frei = drin != vorher && passt();
            for (qsizetype k = 0; k < n && frei; ++k)
                frei = !haengt(w, drin, k) || vorher[k];
            if (!frei) {
                drin = vorher;
                drin[i] = false;
            }
            geaendert = true;
        }
        if (!geaendert)
            return;
    }
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (qsizetype i = 0; i < n; ++i)
            if (haengt(w, drin, i)) {
                drin[i] = false;
                geaendert = true;
            }
    }
}

// Which of the dish's words a choice keeps: all that name it, the first or the last alone, none
// (what tells it apart alone).
enum class Gericht { Alle, Erstes, Letztes, Keins };

// The words of kurzform: the dish's words as gericht says, what tells the name from each of the
// others (every word one of them lacks, "mit" and "ohne" included, with the word it belongs to),
// and as much more as stands whole. Weich: what tells it from the others it reads most like
// first, from each only as long as the caption still stands. Vorschlag: every word that changes
// what is served stays too, and no small word is left without the word it leads to.
QString auswahl(const QVector<Wort> &w, const QVector<Vergleich> &andere, const QFont &schrift,
                const QSize &platz, const QSize &ecke, Marken mark, Gericht gericht, bool weich = false,
                bool vorschlag = false)
{
    const qsizetype n = w.size();
    if (n == 0)
        return QString();
    QVector<bool> drin(n, false);
    // Words that read only together go in together or not at all: a name in quotes ("Alte Reben"),
    // a style with its word ("Wiener Art"), a small word with its noun ("kleine Portion", "ohne
    // Ajvar"); a part alone would be a fragment. The dish's word may be the last part of a word
    // joined by hyphens; what tells a name apart is the whole word.
    const QVector<qsizetype> gerichtsw = gerichtswoerter(w);
    // A bracket stays whole where it stands on the key with the dish's words; where it does not,
    // the word in it that tells the name apart must not fall with the rest ("Ražnjići …
    // Schweinespieße …").
    const auto klammerGanz = [&](qsizetype a, qsizetype b) {
        QVector<bool> probe(n, false);
        for (qsizetype g : gerichtsw)
            probe[g] = true;
        for (qsizetype k = a; k <= b; ++k)
            probe[k] = true;
        return steht(zusammen(w, probe, Marken::Keine), schrift, platz, ecke);
    };
    const QVector<std::pair<qsizetype, qsizetype>> einheit = einheiten(w, false, klammerGanz);
    const QVector<std::pair<qsizetype, qsizetype>> ganzesWort = einheiten(w, true, klammerGanz);
    const auto nehmen = [&](qsizetype i, const QVector<std::pair<qsizetype, qsizetype>> &e) {
        for (qsizetype k = e[i].first; k <= e[i].second; ++k)
            drin[k] = true;
    };
    if (gericht == Gericht::Alle)
        for (qsizetype g : gerichtsw)
            nehmen(g, einheit);
    else if (gericht == Gericht::Erstes)
        nehmen(gerichtsw.first(), einheit);
    else if (gericht == Gericht::Letztes)
        nehmen(gerichtsw.last(), einheit);
    // What is served, each word with its sign or the word it strengthens only ("doppio", not the
    // noun before it; "Ø 26 cm", "extra dry").
    if (vorschlag)
        for (qsizetype i = 0; i < n; ++i)
            if (serviert(w[i].kern, w[i].zahl)) {
                drin[i] = true;
                if (i > 0 && (verstaerkt(w[i - 1].kern) || zeichen(w[i - 1].kern)))
                    drin[i - 1] = true;
                if (i + 1 < n && verstaerkt(w[i].kern))
                    drin[i + 1] = true;
            }
    // From each other name at least one word it does not have, the words most others lack first.
    QVector<QVector<qsizetype>> fehlen;
    // With each, its words the other name lacks altogether: such a word tells it apart alone.
    QVector<QSet<qsizetype>> fremd;
    for (const Vergleich &v : andere)
        if (const QVector<qsizetype> d = unterschied(w, einheit, v); !d.isEmpty()) {
            fehlen << d;
            fremd << QSet<qsizetype>();
            for (qsizetype i : d)
                if (!v.woerter.contains(w[i].kern))
                    fremd.last().insert(i);
        }
    // Closest first: the fewest groups of words apart.
    const auto gruppen = [&](const QVector<qsizetype> &d) {
        QSet<qsizetype> g;
        for (qsizetype i : d)
            g.insert(ganzesWort[i].first);
        return g.size();
    };
    {
        QVector<qsizetype> ordnung(fehlen.size());
        std::iota(ordnung.begin(), ordnung.end(), 0);
        std::stable_sort(ordnung.begin(), ordnung.end(),
                         [&](qsizetype a, qsizetype b) { return gruppen(fehlen.at(a)) < gruppen(fehlen.at(b)); });
        QVector<QVector<qsizetype>> f;
        QVector<QSet<qsizetype>> r;
        for (qsizetype k : ordnung) {
            f << fehlen.at(k);
            r << fremd.at(k);
        }
        fehlen = f;
        fremd = r;
    }
    // Weich, those it reads most like are told apart all the same, by every word they differ in.
    const qsizetype naechste = fehlen.isEmpty() ? 0 : gruppen(fehlen.first());
    if (weich)
        for (const QVector<qsizetype> &d : std::as_const(fehlen))
            if (gruppen(d) == naechste)
                for (qsizetype i : d)
                    nehmen(i, ganzesWort);
    const auto steht_ = [&] { return steht(zusammen(w, drin, mark), schrift, platz, ecke); };
    QVector<bool> abgelehnt(fehlen.size(), false);
    // The words each word reads with inside its bracket too: a proposal weighs a bracket's words
    // one by one.
    QVector<std::pair<qsizetype, qsizetype>> eigene;
    if (vorschlag) {
        static const QRegularExpression klammer(QStringLiteral("[()\\[\\]]"));
        QVector<Wort> ohne = w;
        // A bracket's edge still parts words as a comma does.
        for (Wort &x : ohne)
            x.text.replace(klammer, QStringLiteral(","));
        eigene = einheiten(ohne, true);
    }
    // A proposal tells a name apart by a word the other lacks, or by a word with the words it
    // reads with: "klein" kept for what is served does not tell "ohne Zaziki klein" from "mit
    // Zaziki klein".
    const auto gedeckt = [&](qsizetype f, qsizetype i) {
        if (!vorschlag || fremd.at(f).contains(i))
            return bool(drin[i]);
        for (qsizetype k = einheit[i].first; k <= einheit[i].second; ++k)
            if (!drin[k])
                return false;
        return true;
    };
    for (;;) {
        QVector<int> zahl(n, 0);
        qsizetype offen = -1;
        for (qsizetype f = 0; f < fehlen.size(); ++f) {
            const QVector<qsizetype> &d = fehlen.at(f);
            if (abgelehnt[f] || std::any_of(d.cbegin(), d.cend(), [&](qsizetype i) { return gedeckt(f, i); }))
                continue;
            if (offen < 0)
                offen = f;
            for (qsizetype i : d)
                ++zahl[i];
        }
        if (offen < 0)
            break;
        qsizetype beste = -1;
        // Weich: a word for the closest name still open; else the word most open names lack.
        for (qsizetype i = 0; i < n; ++i)
            if (zahl[i] > 0 && (!weich || fehlen.at(offen).contains(i))
                && (beste < 0 || zahl[i] > zahl[beste] || (zahl[i] == zahl[beste] && w[i].zahl && !w[beste].zahl)))
                beste = i;
        const QVector<bool> vorher = drin;
        // A proposal takes a word the other lacks altogether by itself ("Rinderroulade
        // Speckbohnen"): a small word it leads with comes along only where it still fits.
        bool allein = false;
        for (qsizetype f = 0; f < fehlen.size() && vorschlag && !allein; ++f)
            allein = !abgelehnt[f] && fremd.at(f).contains(beste) && !drin[beste];
        if (allein) {
            // With the words it reads with, a bracket's other words and the small words before it
            // left out: "zwei Kartoffelklößen", "4 Stück", "„Alte Reben“".
            qsizetype von = eigene[beste].first;
            while (von < beste && w[von].fuell)
                ++von;
            for (qsizetype k = von; k <= eigene[beste].second; ++k)
                drin[k] = true;
        } else {
            nehmen(beste, ganzesWort);
        }
        if (weich && gruppen(fehlen.at(offen)) > naechste && !steht_()) {
            drin = vorher;
            abgelehnt[offen] = true;
        }
    }
    const auto passt = [&] { return steht(zusammen(w, drin, mark), schrift, platz, ecke); };
    // Without marks, more words never stand where these do not: no need to try them.
    if (mark == Marken::Keine && !passt())
        return zusammen(w, drin, mark);
    // As much more as stands whole: the dish's words, what tells it from its closest look-alikes
    // (every word), the first word, the figures, the last word, the rest in order.
    QVector<qsizetype> reihe;
    if (gericht != Gericht::Keins)
        reihe << gerichtsw;
    for (const QVector<qsizetype> &d : std::as_const(fehlen))
        reihe << d;
    if (gericht != Gericht::Keins) {
        reihe << 0;
        for (qsizetype i = 0; i < n; ++i)
            if (w[i].zahl)
                reihe << i;
        for (qsizetype i = n - 1; i >= 0; --i)
            if (!w[i].fuell) {
                reihe << i;
                break;
            }
        for (qsizetype i = 0; i < n; ++i)
            reihe << i;
    }
    for (qsizetype i : std::as_const(reihe)) {
        if (drin[i] || w[i].fuell)
            continue;
        const QVector<bool> vorher = drin;
        nehmen(i, ganzesWort);
        if (!passt())
            drin = vorher;
    }
    // The small words between two words kept ("vom", "mit der"), where they still fit.
    for (qsizetype a = 1; a < n; ++a) {
        if (!w[a].fuell || drin[a] || !drin[a - 1])
            continue;
        qsizetype b = a;
        while (b < n && w[b].fuell && !drin[b])
            ++b;
        if (b < n && drin[b]) {
            for (qsizetype k = a; k < b; ++k)
                drin[k] = true;
            if (!passt())
                for (qsizetype k = a; k < b; ++k)
                    drin[k] = false;
        }
        a = b;
    }
    // And those right before a word kept after a gap ("Apfelstrudel mit Sahne"), where they fit.
    qsizetype erstes = 0;
    while (erstes < n && !drin[erstes])
        ++erstes;
    for (qsizetype b = erstes + 2; b < n; ++b) {
        if (!drin[b] || !w[b - 1].fuell || drin[b - 1])
            continue;
        qsizetype a = b - 1;
        while (a > erstes + 1 && w[a - 1].fuell && !drin[a - 1])
            --a;
        for (qsizetype k = a; k < b; ++k)
            drin[k] = true;
        if (!passt())
            for (qsizetype k = a; k < b; ++k)
                drin[k] = false;
    }
    if (vorschlag) {
        ohneHaengendes(w, drin, ganzesWort, passt);
        // What went with a small word may have been what told it apart: then none.
        for (qsizetype f = 0; f < fehlen.size(); ++f)
            if (!std::any_of(fehlen.at(f).cbegin(), fehlen.at(f).cend(), [&](qsizetype i) { return gedeckt(f, i); }))
                return QString();
    }
    return zusammen(w, drin, mark);
}

// Lines run on: a word broken at a syllable joined again, one broken at its own hyphen kept whole.
QString eineZeile(const QStringList &zeilen)
{
    QString t;
    for (const QString &z : zeilen) {
        const QString zeile = zeigbar(z).simplified();
        if (t.endsWith(QLatin1Char('-')) && !zeile.isEmpty() && zeile.at(0).isLower())
            t.chop(1);
        else if (!t.isEmpty() && !t.endsWith(QLatin1Char('-')))
            t += QLatin1Char(' ');
        t += zeile;
    }
    return t;
}

// How a caption reads: its lines run on, in lower case.
QString lesart(const QStringList &zeilen)
{
    return eineZeile(zeilen).toLower();
}

// A figure as a name has it ("2019", "0,2", "12,50", "9,-"), and a unit that reads only after one.
bool figur(const QString &kern)
{
    static const QRegularExpression z(QStringLiteral("^[-+]?\\d+(?:[.,]\\d+)*(?:,-)?$"));
    return z.match(kern).hasMatch();
}

bool einheitNachFigur(const QString &kern)
{
    static const QSet<QString> e = {QStringLiteral("l"),  QStringLiteral("cl"), QStringLiteral("ml"),
                                    QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("g"),
                                    QStringLiteral("kg"), QStringLiteral("\u20AC"), QStringLiteral("%"),
                                    QStringLiteral("stück")};
    return e.contains(kern);
}

// Whether a caption says something its name does not: a sign or a unit without its figure ("2019
// Ø"), a figure cut or without the unit the name gives it, a word that "mit" or "ohne" governs in
// the name shown without it ("Knoblauch-K…" of "ohne Knoblauch-Kräuterbutter" reads as served).
bool verlesen(const QString &name, const QStringList &zeilen)
{
    const auto woerter = [](const QString &t) { return zeigbar(t).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    const auto kern = [](const QString &t) { return kernVon(t).remove(Weiter); };
    const QStringList n = woerter(name), z = woerter(eineZeile(zeilen));
    for (qsizetype i = 0; i < z.size(); ++i) {
        const QString k = kern(z.at(i));
        const bool danachFigur = i + 1 < z.size() && figur(kern(z.at(i + 1))) && !z.at(i).endsWith(Weiter)
                                 && !z.at(i + 1).startsWith(Weiter);
        if (zeichen(k) && !danachFigur)
            return true;
        if (einheitNachFigur(k)
            && (i == 0 || !figur(kern(z.at(i - 1))) || z.at(i - 1).endsWith(Weiter) || z.at(i).startsWith(Weiter)))
            return true;
        if (!hatZiffer(k))
            continue;
        bool mitEinheit = false, ohneEinheit = false;
        for (qsizetype j = 0; j < n.size(); ++j)
            if (kern(n.at(j)) == k)
                (j + 1 < n.size() && einheitNachFigur(kern(n.at(j + 1))) ? mitEinheit : ohneEinheit) = true;
        const bool einheitDanach = i + 1 < z.size() && einheitNachFigur(kern(z.at(i + 1)));
        // A figure stands as the name has it ("0,5l", "300g" too), never cut.
        if (!(mitEinheit || ohneEinheit) || (mitEinheit && !ohneEinheit && !einheitDanach))
            return true;
    }
    // The words "mit" and "ohne" govern, and the other words of the name with their parts.
    QStringList regiert, klein;
    QSet<QString> sonst;
    for (qsizetype i = 0; i < n.size(); ++i) {
        const QString k = kern(n.at(i));
        const bool fuehrt = k == QLatin1String("mit") || k == QLatin1String("ohne");
        if (fuehrt && i + 1 < n.size()) {
            regiert << kern(n.at(i + 1));
            klein << k;
        } else if (i == 0 || !klein.contains(kern(n.at(i - 1)))) {
            sonst.insert(k);
            for (const QString &teil : k.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                sonst.insert(teil);
        }
    }
    for (qsizetype j = 0; j < z.size(); ++j) {
        // Nor "mit" or "ohne" without it: "… ohne …" says nothing served.
        const QString k = kern(z.at(j)).split(QLatin1Char('-')).last();
        if (k == QLatin1String("mit") || k == QLatin1String("ohne")) {
            const QString danach = j + 1 < z.size() && !z.at(j).endsWith(Weiter) && !z.at(j + 1).startsWith(Weiter)
                                       ? kern(z.at(j + 1)) : QString();
            bool folgt = false;
            for (qsizetype r = 0; r < regiert.size() && !folgt; ++r)
                folgt = klein.at(r) == k && danach.size() >= 3 && regiert.at(r).startsWith(danach.left(regiert.at(r).size()));
            if (!folgt)
                return true;
        }
        const QStringList teile = kern(z.at(j)).split(QLatin1Char('-'));
        for (qsizetype a = 0; a < teile.size(); ++a) {
            const QString rest = teile.mid(a).join(QLatin1Char('-'));
            bool getroffen = false, gefuehrt = false;
            for (qsizetype r = 0; r < regiert.size(); ++r) {
                const QString &wort = regiert.at(r);
                if (wort.isEmpty() || sonst.contains(wort)
                    || !((rest.size() >= 3 && wort.startsWith(rest))
                         || (rest.size() >= 4 && wort.endsWith(rest) && !sonst.contains(rest))))
                    continue;
                getroffen = true;
                // A line broken after a word's hyphen runs on into "mit": "FLAMMKU-" "MIT …".
                gefuehrt = gefuehrt || (a == 0 && j > 0 && kern(z.at(j - 1)).split(QLatin1Char('-')).last() == klein.at(r));
            }
            if (getroffen && !gefuehrt)
                return true;
            if (getroffen)
                break;
        }
    }
    return false;
}

// Whether a caption keeps none of the words that name the dish.
bool ohneGerichtswort(const QVector<Wort> &w, const QString &kurz)
{
    const QString k = kurz.toLower();
    for (qsizetype g : gerichtswoerter(w))
        if (k.contains(w[g].kern))
            return false;
    return true;
}

// The dish's words a choice may keep, most first: all, then the first or the last alone where
// the dish is named by more than one.
// Of a place's or grape's name and its noun, or of two nouns, the last names the dish first
// ("Nürnberger Rostbratwürste", "Zehnthof Kellerbier"), the first only where that does not stand.
QVector<Gericht> gerichtsStufen(const QVector<Wort> &w)
{
    const QVector<qsizetype> g = gerichtswoerter(w);
    if (g.size() < 2)
        return {Gericht::Alle};
    // Of two nouns the first names the dish ("Riesling Spätlese", "Kaffee Crema"), unless the last
    // is what is served ("Zehnthof Kellerbier", "Spätburgunder Rotwein").
    static const QStringList was = {QStringLiteral("bier"), QStringLiteral("wein"), QStringLiteral("schorle"),
                                    QStringLiteral("brand"), QStringLiteral("saft"), QStringLiteral("wasser"),
                                    QStringLiteral("likör"), QStringLiteral("suppe"), QStringLiteral("salat"),
                                    QStringLiteral("braten"), QStringLiteral("wurst"), QStringLiteral("würste"),
                                    QStringLiteral("würstchen"), QStringLiteral("brot"), QStringLiteral("teller"),
                                    QStringLiteral("platte"), QStringLiteral("torte"), QStringLiteral("kuchen")};
    const QString &letztes = w[g.last()].kern;
    const bool serviert = std::any_of(was.cbegin(), was.cend(), [&](const QString &e) { return letztes.endsWith(e); });
    if (serviert || art(w[g.first()].kern) == Art::Beides)
        return {Gericht::Alle, Gericht::Letztes, Gericht::Erstes};
    return {Gericht::Alle, Gericht::Erstes, Gericht::Letztes};
}

// Puts the dish's last word shortened to each of its first parts in its place, longest first,
// until versuch() says it is done, then puts the word back. A start shorter than 7 characters
// with its "…" names no dish ("Wild…", "Tages…"); a word within a compound stays whole.
template <class F>
bool mitGekuerztemGericht(QVector<Wort> &w, F &&versuch)
{
    const qsizetype g = gerichtswoerter(w).last();
    if (w[g].verbund >= 0)
        return false;
    const QString wort = w[g].text;
    bool fertig = false;
    for (const QString &anfang : anfaenge(wort)) {
        if (anfang.size() < 7)
            continue;
        w[g].text = anfang;
        if ((fertig = versuch()))
            break;
    }
    w[g].text = wort;
    return fertig;
}

// Where two names of the same words differ in one ("mit Speck", "ohne Speck"), letter case aside:
// that word of the first; else -1.
qsizetype einWortAnders(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return -1;
    qsizetype anders = -1;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (a.at(k) != b.at(k)) {
            if (anders >= 0)
                return -1;
            anders = k;
        }
    return anders;
}

// The captions a name may take on its key among others, best first (at most hoechstens): whole;
// its dish and what tells it from every other with "…" where words are left out; the dish's word
// shortened to its first parts; what tells it apart alone (the difference wins); its dish and what
// tells it from those it reads most like; cut as any caption.
QVector<Beschriftung::Satz> kandidaten(const QString &text, const QFont &schrift, const QSize &platz,
                                       const QSize &ecke, const QStringList &andere, int hoechstens)
{
    using Beschriftung::Satz;
    QVector<Satz> k;
    const Satz ganz = Beschriftung::setzen(text, schrift, platz, ecke);
    if (ganz.passt || andere.isEmpty())
        return {ganz};
    QVector<Wort> w = woerterMitKern(gekappt(text.simplified()));
    const QVector<Vergleich> kerne = kerneVon(gekappt(andere));
    QSet<QString> schon;
    bool unterschiedGewinnt = false;
    const auto dazu = [&](const QString &kurz) {
        if (kurz.isEmpty() || schon.contains(kurz))
            return false;
        schon.insert(kurz);
        Satz s = Beschriftung::setzen(kurz, schrift, platz, ecke);
        if (verlesen(text, s.zeilen))
            return false;
        s.passt = false;
        s.gekuerzt = true;
        s.ohneGericht = unterschiedGewinnt && ohneGerichtswort(w, kurz);
        k << s;
        return k.size() >= hoechstens;
    };
    // A mark also stands closer to the word after it: "Rinderroulade …Speckbohnen".
    const auto stehend = [&](const QString &kurz) {
        if (!kurz.contains(Weiter))
            return QString();
        if (steht(kurz, schrift, platz, ecke))
            return kurz;
        const QString enger = QString(kurz).replace(QString(Weiter) + QLatin1Char(' '), QString(Weiter));
        return steht(enger, schrift, platz, ecke) ? enger : QString();
    };
    const auto mitMarken = [&](Gericht g, bool weich) {
        unterschiedGewinnt = g == Gericht::Keins;
        for (const Marken m : {Marken::Alle, Marken::Zwischen, Marken::Eine})
            if (dazu(stehend(auswahl(w, kerne, schrift, platz, ecke, m, g, weich))))
                return true;
        // The mark first, alone in the narrow line beside the number where the key has one, the
        // words below it.
        return dazu(stehend(QString(Weiter) + QLatin1Char(' ')
                            + auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, g, weich)));
    };
    const QVector<Gericht> stufen = gerichtsStufen(w);
    for (const Gericht g : stufen)
        if (mitMarken(g, false))
            return k;
    unterschiedGewinnt = false;
    if (mitGekuerztemGericht(w, [&] {
            const QString kurz = auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, Gericht::Letztes);
            return steht(kurz, schrift, platz, ecke) && dazu(kurz);
        }))
        return k;
    // Where the room cannot hold the dish's word and what tells it apart, the difference wins.
    if (mitMarken(Gericht::Keins, false))
        return k;
    for (const Gericht g : stufen)
        if (mitMarken(g, true))
            return k;
    if (mitMarken(Gericht::Keins, true))
        return k;
    // Too long even so: cut as any caption, but from those words.
    unterschiedGewinnt = false;
    if (dazu(auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, Gericht::Alle)))
        return k;
    if (k.isEmpty())
        k << ganz;
    return k;
}


// A text without the marks of words left out and the sign before a figure, its blanks simplified.
QString ohneMarken(QString t)
{
    static const QRegularExpression zeichen(QStringLiteral("[\u2026\u00F8\u2300]"));
    return t.remove(zeichen).simplified();
}

// What a waiter reads on a key: its lines run on, without the marks of words left out ("… mit
// Speck" and "mit Speck" read alike) and the sign before a figure ("Ø 32 cm" is "32 cm").
QString wieGelesen(const QStringList &zeilen)
{
    return ohneMarken(lesart(zeilen));
}

// A name as passtAuf compares it.
QString alsName(const QString &text)
{
    return ohneMarken(zeigbar(text).toLower());
}

// Whether a word cut at a mark keeps less than three letters ("mi…", "…Kn…"): it says nothing.
bool wortstummel(const QString &kurz)
{
    for (qsizetype m = kurz.indexOf(Weiter); m >= 0; m = kurz.indexOf(Weiter, m + 1))
        for (const int richtung : {-1, 1}) {
            qsizetype buchstaben = 0;
            for (qsizetype p = m + richtung; p >= 0 && p < kurz.size() && kurz.at(p).isLetter(); p += richtung)
                ++buchstaben;
            if (buchstaben > 0 && buchstaben < 3)
                return true;
        }
    return false;
}

// Whether a caption with words left out could be read as another name (as alsName gives it): each
// of its pieces between the marks stands in it, in order ("… mit Kartoffelsalat" fits "Bratwurst
// mit Kartoffelsalat" too; a caption marked only between its words may have left out its ends too).
bool passtAuf(const QStringList &zeilen, const QString &name)
{
    const QString l = lesart(zeilen);
    if (!l.contains(Weiter))
        return false;
    qsizetype ab = 0;
    for (const QString &stueck : l.split(Weiter)) {
        const QString st = ohneMarken(stueck);
        if (st.isEmpty())
            continue;
        const qsizetype p = name.indexOf(st, ab);
        if (p < 0)
            return false;
        ab = p + st.size();
    }
    return true;
}

// The words of a name in which it differs from another (their compared forms), "mit" and "ohne"
// included: what the other lacks, or has only in another group of words ("mit Kräuterbutter" is
// not "mit Knoblauch-Kräuterbutter"), inside brackets too.
QVector<qsizetype> andersAls(const QVector<Wort> &w, const QString &anderer)
{
    const auto ohneKlammern = [](qsizetype, qsizetype) { return false; };
    const QVector<Wort> o = woerterMitKern(gekappt(anderer));
    Vergleich v;
    const QVector<std::pair<qsizetype, qsizetype>> seine = einheiten(o, false, ohneKlammern);
    for (qsizetype i = 0; i < o.size(); ++i) {
        v.woerter.insert(o[i].kern);
        if (seine[i].first == i && seine[i].second > i)
            v.einheiten.insert(einheitKern(o, seine[i]));
    }
    return unterschied(w, einheiten(w, false, ohneKlammern), v);
}

// The last step of a grid's layout: keys whose texts differ never read alike. Where the choices
// before left keys alike, each of them that does not show its whole text (and of two whole ones
// drawn the same, the second) takes the first of these captions that no key of another text shows:
// the words in which its text differs from those it read like, with the dish's words and then
// without them ("Ražnjići … Schweinespieße …", "ohne Knoblauch-Kräuterbutter"), grown by the
// words in which it differs from a key whose caption a try met; fewer of them; one broken to fit;
// then pieces of its own text: around the place where it first differs from one it read like, its
// starts and its ends, each with "…". Starts of different lengths never read alike, nor do ends,
// and the smallest key holds some 25 of each of a long name (at 1024x768): more than the other
// keys of a grid, so one is always free and the step ends.
void unterscheiden(QVector<Beschriftung::Satz> &s, const QVector<QString> &text,
                   const QVector<Beschriftung::Taste> &tasten, const QFont &schrift, const QSize &platz)
{
    using Beschriftung::Satz;
    const qsizetype n = s.size();
    QVector<QString> gleich(n), liest(n);
    QHash<QString, QVector<qsizetype>> gruppen;
    for (qsizetype i = 0; i < n; ++i)
        if (!text[i].isEmpty()) {
            gleich[i] = text[i].toLower();
            liest[i] = wieGelesen(s[i].zeilen);
            gruppen[liest[i]] << i;
        }
    // Of keys alike, those that show their whole text keep it, unless another text is drawn
    // exactly so; the others take new captions.
    QVector<bool> neu(n, false);
    bool alike = false;
    const auto ganz = [&](qsizetype i) { return s[i].passt && !s[i].gekuerzt; };
    for (const QVector<qsizetype> &g : std::as_const(gruppen)) {
        QVector<qsizetype> bleiben;
        for (qsizetype i : g) {
            if (!ganz(i)) {
                neu[i] = std::any_of(g.cbegin(), g.cend(), [&](qsizetype j) { return gleich[j] != gleich[i]; });
            } else {
                neu[i] = std::any_of(bleiben.cbegin(), bleiben.cend(),
                                     [&](qsizetype j) { return gleich[j] != gleich[i] && s[j].zeilen == s[i].zeilen; });
                if (!neu[i])
                    bleiben << i;
            }
            alike = alike || neu[i];
        }
    }
    // A key that shows nothing but marks says nothing at all.
    for (qsizetype i = 0; i < n; ++i)
        if (!text[i].isEmpty() && liest[i].isEmpty())
            neu[i] = alike = true;
    // A key that leaves out the one word in which its text differs from another's while that one
    // shows its own ("… mit Knobla…" beside "Grauburgunder … (vegetarisch)" of an "ohne" twin)
    // reads like that one: the waiter takes the key that says nothing for either.
    QVector<QVector<qsizetype>> zwillinge(n);
    // The words a reading shows, hyphenated ones also by their parts.
    const auto gezeigteWoerter = [](const QString &gelesen) {
        QSet<QString> g;
        for (const QString &t : gelesen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            g.insert(kernVon(t));
            for (const QString &teil : t.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                g.insert(kernVon(teil));
        }
        return g;
    };
    QVector<QStringList> woerter(n);
    QVector<QString> namen(n);
    for (qsizetype i = 0; i < n; ++i) {
        woerter[i] = gleich[i].split(QLatin1Char(' '));
        namen[i] = alsName(text[i]);
    }
    {
        QVector<QSet<QString>> gezeigt(n);
        for (qsizetype i = 0; i < n; ++i)
            gezeigt[i] = gezeigteWoerter(liest[i]);
        for (qsizetype i = 0; i < n; ++i) {
            if (text[i].isEmpty() || ganz(i))
                continue;
            for (qsizetype j = 0; j < n; ++j) {
                if (j == i || text[j].isEmpty())
                    continue;
                const qsizetype k = einWortAnders(woerter[i], woerter[j]);
                if (k >= 0 && !gezeigt[i].contains(kernVon(woerter[i].at(k))) && gezeigt[j].contains(kernVon(woerter[j].at(k)))) {
                    zwillinge[i] << j;
                    neu[i] = alike = true;
                }
            }
        }
    }
    // A key with words left out that another key's text could be read as ("… mit Kartoffelsalat"
    // beside "Bratwurst mit Kartoffelsalat") reads like that key.
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i].isEmpty() || ganz(i))
            continue;
        for (qsizetype j = 0; j < n; ++j)
            if (j != i && ganz(j) && gleich[j] != gleich[i] && !zwillinge[i].contains(j)
                && passtAuf(s[i].zeilen, namen[j])) {
                zwillinge[i] << j;
                neu[i] = alike = true;
            }
    }
    // Those a key reads like.
    const auto wie = [&](qsizetype i) {
        QVector<qsizetype> w = gruppen.value(liest[i]);
        for (qsizetype j : std::as_const(zwillinge[i]))
            if (!w.contains(j))
                w << j;
        return w;
    };
    if (!alike)
        return;
    // The most characters a key holds: its lines full of the narrowest, at the row font.
    const QFontMetrics klein(groessen(schrift).last());
    const qsizetype hoechstens = qsizetype(platz.width() / std::max(1, klein.horizontalAdvance(QLatin1Char('.'))) + 1)
                                 * (platz.height() / std::max(1, klein.height()) + 1);
    // Which text shows what: what a key takes is taken for every other text (and what two whole
    // texts show, for every text).
    QHash<QString, QString> belegt;
    const QString mehrere(QChar(1));
    for (qsizetype i = 0; i < n; ++i)
        if (!text[i].isEmpty() && !neu[i]) {
            const auto b = belegt.constFind(liest[i]);
            belegt.insert(liest[i], b == belegt.constEnd() || *b == gleich[i] ? gleich[i] : mehrere);
        }
    for (qsizetype i = 0; i < n; ++i) {
        if (!neu[i])
            continue;
        const QSize ecke = tasten.at(i).ecke;
        const QVector<Wort> w = woerterMitKern(gekappt(text[i]));
        bool fertig = false;
        // The texts of the keys whose captions the tries met.
        QSet<QString> besetzt, versucht;
        bool streng = true;
        const auto versuch = [&](const QString &kurz, bool ganz) {
            if (fertig || kurz.isEmpty() || versucht.contains(kurz))
                return;
            versucht.insert(kurz);
            Satz k = Beschriftung::setzen(kurz, schrift, platz, ecke);
            // A mark also stands closer to the word after it: "…Bauernhähnchen vom Grill halb".
            if (ganz && (!k.passt || k.gekuerzt) && kurz.contains(QString(Weiter) + QLatin1Char(' ')))
                k = Beschriftung::setzen(QString(kurz).replace(QString(Weiter) + QLatin1Char(' '), QString(Weiter)), schrift,
                                         platz, ecke);
            if ((ganz && (!k.passt || k.gekuerzt)) || verlesen(text[i], k.zeilen))
                return;
            // Words left out are marked.
            if (kurz != text[i] && !k.zeilen.join(QString()).contains(Weiter))
                return;
            const QString l = wieGelesen(k.zeilen);
            if (l.isEmpty())
                return;
            if (streng && wortstummel(kurz))
                return;

            if (streng)
                for (qsizetype j = 0; j < n; ++j)
                    if (j != i && !text[j].isEmpty() && s[j].passt && !s[j].gekuerzt && gleich[j] != gleich[i] && passtAuf(k.zeilen, namen[j]))
                        return;
            if (const auto b = belegt.constFind(l); b != belegt.constEnd() && *b != gleich[i]) {
                besetzt.insert(*b);
                return;
            }
            k.passt = false;
            k.gekuerzt = true;
            k.ohneGericht = ohneGerichtswort(w, kurz);
            s[i] = k;
            belegt.insert(l, gleich[i]);
            fertig = true;
        };
        // First only captions that no other key's text could be read as; where none is left, any
        // that reads unlike the other keys.
        for (const bool nurEigene : {true, false}) {
            if (fertig)
                break;
            streng = nurEigene;
            versucht.clear();
            // Those it read like, and the words in which it differs from them.
            QVector<qsizetype> alle;
            QVector<QVector<qsizetype>> je;
            for (qsizetype j : wie(i))
                if (gleich[j] != gleich[i]) {
                    const QVector<qsizetype> d = andersAls(w, text[j]);
                    je << d;
                    for (qsizetype k : d)
                        if (!alle.contains(k))
                            alle << k;
                }
            std::sort(alle.begin(), alle.end());
            if (!w.isEmpty()) {
                const QVector<qsizetype> gerichtsw = gerichtswoerter(w);
                // A small word with its noun ("ohne Ajvar"), a bracket's word alone.
                const QVector<std::pair<qsizetype, qsizetype>> einheit =
                    einheiten(w, true, [](qsizetype, qsizetype) { return false; });
                const auto mit = [&](const QVector<qsizetype> &woerter, bool gericht, bool ganzeEinheit, Marken m) {
                    QVector<bool> drin(w.size(), false);
                    if (gericht)
                        for (qsizetype g : gerichtsw)
                            drin[g] = true;
                    for (qsizetype k : woerter) {
                        for (qsizetype e = ganzeEinheit ? einheit[k].first : k; e <= (ganzeEinheit ? einheit[k].second : k); ++e)
                            drin[e] = true;
                        // A figure with the sign before it: "Ø 26 cm", never "Ø" or "26 cm" alone.
                        const auto zeichen = [&](qsizetype z) {
                            return w[z].kern.size() == 1 && !w[z].kern.at(0).isDigit() && !verbinder(w[z].kern);
                        };
                        if (k > 0 && w[k].zahl && zeichen(k - 1))
                            drin[k - 1] = true;
                        if (k + 1 < w.size() && w[k + 1].zahl && zeichen(k))
                            drin[k + 1] = true;
                    }
                    return zusammen(w, drin, m);
                };
                const auto alleVersuche = [&](const QVector<qsizetype> &d, bool ganzeEinheit) {
                    if (d.isEmpty())
                        return;
                    for (const bool gericht : {true, false})
                        for (const Marken m : {Marken::Alle, Marken::Zwischen})
                            versuch(mit(d, gericht, ganzeEinheit, m), true);
                };
                // Every word it differs in from those it read like; where what stands is what another
                // key shows, the words it differs in from that key too, as long as that adds words.
                // Each word with what it reads with ("ohne Ajvar") first, then the bare words; with the
                // dish and then without it (the difference wins); "…" where words are left out, else
                // only between the words kept.
                QVector<qsizetype> d = alle;
                QSet<QString> verglichen;
                for (qsizetype j : wie(i))
                    verglichen.insert(gleich[j]);
                while (!fertig && !d.isEmpty()) {
                    besetzt.clear();
                    for (const bool ganzeEinheit : {true, false})
                        alleVersuche(d, ganzeEinheit);
                    const qsizetype vorher = d.size();
                    for (const QString &o : std::as_const(besetzt))
                        if (!verglichen.contains(o)) {
                            verglichen.insert(o);
                            for (qsizetype k : andersAls(w, o))
                                if (!d.contains(k))
                                    d << k;
                        }
                    if (d.size() == vorher)
                        break;
                    std::sort(d.begin(), d.end());
                }
                // Else fewer words: what told it from the keys met with each word it differs in from
                // those it read like; those it differs in from each of them; each alone.
                QList<QVector<qsizetype>> weniger;
                if (d.size() > alle.size())
                    for (qsizetype k : std::as_const(alle)) {
                        QVector<qsizetype> e{k};
                        for (qsizetype m : std::as_const(d))
                            if (!alle.contains(m))
                                e << m;
                        std::sort(e.begin(), e.end());
                        weniger << e;
                    }
                for (const QVector<qsizetype> &e : std::as_const(je))
                    if (e != alle && !weniger.contains(e))
                        weniger << e;
                for (qsizetype k : std::as_const(alle))
                    if (!weniger.contains(QVector<qsizetype>{k}))
                        weniger << QVector<qsizetype>{k};
                for (const bool ganzeEinheit : {true, false})
                    for (const QVector<qsizetype> &e : std::as_const(weniger))
                        alleVersuche(e, ganzeEinheit);
                // A differing word too long for the key: broken at its syllables, its end cut.
                for (qsizetype k : std::as_const(alle))
                    versuch(QString(Weiter) + QLatin1Char(' ') + zeigbar(w[k].text) + QLatin1Char(' ') + Weiter, false);
            }
            // Pieces of the text itself: around the place where it first differs from one it read
            // like, then its starts and its ends, longest first; none longer than the key could hold.
            const QString &t = text[i];
            const qsizetype l = t.size();
            const auto stueck = [&](qsizetype von, qsizetype bis) {
                const QString mitte = t.mid(von, bis - von).trimmed();
                if (mitte.isEmpty())
                    return QString();
                return (von > 0 ? QString(Weiter) : QString()) + mitte + (bis < l ? QString(Weiter) : QString());
            };
            // Around where it differs from those it read like, and from a twin one word away.
            QVector<qsizetype> orte = wie(i);
            for (qsizetype j = 0; j < n; ++j)
                if (j != i && !text[j].isEmpty() && !orte.contains(j) && einWortAnders(woerter[i], woerter[j]) >= 0)
                    orte << j;
            for (qsizetype j : std::as_const(orte)) {
                if (gleich[j] == gleich[i] || fertig)
                    continue;
                qsizetype p = 0;
                while (p < gleich[i].size() && p < gleich[j].size() && gleich[i].at(p) == gleich[j].at(p))
                    ++p;
                p = std::min(p, l - 1);
                const qsizetype wort = p > 0 ? t.lastIndexOf(QLatin1Char(' '), p - 1) + 1 : 0;
                // Only in a word that tells names apart: a piece from "und" on tells nothing.
                const qsizetype wortEnde = t.indexOf(QLatin1Char(' '), wort);
                if (verbinder(kernVon(t.mid(wort, wortEnde < 0 ? -1 : wortEnde - wort))))
                    continue;
                // Whole words around it, the longest first: from that word or one before it to a
                // word's end after it; then from that word, or as close before the place as the key
                // allows, to any letter.
                QVector<qsizetype> anfaenge{wort}, enden;
                for (qsizetype a = wort - 1; a > 0 && wort - a < hoechstens; --a)
                    if (t.at(a - 1) == QLatin1Char(' '))
                        anfaenge << a;
                if (wort > 0 && wort < hoechstens)
                    anfaenge << 0;
                for (qsizetype e = l; e > p; e = t.lastIndexOf(QLatin1Char(' '), e - 1))
                    enden << e;
                QVector<std::pair<qsizetype, qsizetype>> stuecke;
                for (qsizetype von : std::as_const(anfaenge))
                    for (qsizetype bis : std::as_const(enden))
                        if (bis - von <= hoechstens)
                            stuecke.append({von, bis});
                std::stable_sort(stuecke.begin(), stuecke.end(), [](const auto &a, const auto &b) {
                    return a.second - a.first > b.second - b.first;
                });
                for (const auto &[von, bis] : std::as_const(stuecke))
                    versuch(stueck(von, bis), true);
                for (qsizetype laenge = hoechstens; laenge > 0 && !fertig; --laenge) {
                    const qsizetype von = std::max(wort, p - laenge / 2);
                    if (von + laenge > p)
                        versuch(stueck(von, std::min(l, von + laenge)), true);
                }
            }
            for (qsizetype bis = std::min(l - 1, hoechstens); bis > 0 && !fertig; --bis)
                versuch(stueck(0, bis), true);
            for (qsizetype von = std::max<qsizetype>(1, l - hoechstens); von < l && !fertig; ++von)
                versuch(stueck(von, l), true);
        }
    }
}

} // namespace

namespace Beschriftung {

QString kurzform(const QString &name, const QStringList &andere, const QFont &schrift, const QSize &platz,
                 const QSize &ecke, bool mark)
{
    const QVector<Wort> w = woerterMitKern(gekappt(name.simplified()));
    if (w.isEmpty())
        return QString();
    return auswahl(w, kerneVon(gekappt(andere)), schrift, platz, ecke, mark ? Marken::Alle : Marken::Keine, Gericht::Alle);
}

bool nenntGericht(const QString &name, const QString &text)
{
    const QVector<Wort> w = woerterMitKern(gekappt(name.simplified()));
    if (w.isEmpty())
        return true;
    // Word by word: "Bier" does not name the dish in "Bierbrot", nor "Tee" in "Teewurst".
    QSet<QString> gezeigt;
    QStringList anfaenge;
    for (const Wort &t : woerterMitKern(text)) {
        const QString k = QString(t.kern).remove(QLatin1Char('-'));
        gezeigt.insert(k);
        if (k.endsWith(Weiter))
            anfaenge << k.chopped(1);
    }
    for (const QString &t : QString(text).replace(QLatin1Char('-'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        gezeigt.insert(kernVon(t));
    for (qsizetype g : gerichtswoerter(w)) {
        const QString k = QString(w[g].kern).remove(QLatin1Char('-'));
        if (gezeigt.contains(k))
            return true;
        for (const QString &a : std::as_const(anfaenge))
            if (a.size() >= 6 && k.startsWith(a))
                return true;
    }
    return false;
}

QStringList vorschlaege(const QString &name, const QFont &schrift, const QSize &platz, const QSize &ecke,
                        const QStringList &andere)
{
    const QString t = name.simplified();
    if (t.isEmpty() || steht(t, schrift, platz, ecke))
        return {t};
    QVector<Wort> w = woerterMitKern(gekappt(t));
    const QVector<Vergleich> kerne = kerneVon(gekappt(andere));
    QStringList v;
    const auto dazu = [&](const QString &kurz) {
        if (!kurz.isEmpty() && !v.contains(kurz) && steht(kurz, schrift, platz, ecke))
            v << kurz;
    };
    // The dish, what tells it from every other and what is served; then with the dish's word
    // shortened to its first parts; last, where the key has no room for the dish, the rest alone.
    // None stands whole: no proposal.
    for (const Gericht g : gerichtsStufen(w))
        dazu(auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, g, false, true));
    mitGekuerztemGericht(w, [&] {
        dazu(auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, Gericht::Letztes, false, true));
        return false;
    });
    // Else with "…" where words are left out, as the key would show it.
    if (v.isEmpty())
        for (const Gericht g : gerichtsStufen(w))
            for (const Marken m : {Marken::Alle, Marken::Zwischen, Marken::Eine})
                if (const QString kurz = auswahl(w, kerne, schrift, platz, ecke, m, g, false, true); kurz.contains(Weiter))
                    dazu(kurz);
    dazu(auswahl(w, kerne, schrift, platz, ecke, Marken::Keine, Gericht::Keins, false, true));
    // Those that name the dish first.
    std::stable_partition(v.begin(), v.end(), [&](const QString &kurz) { return nenntGericht(t, kurz); });
    return v;
}

QString vorschlag(const QString &name, const QFont &schrift, const QSize &platz, const QSize &ecke,
                  const QStringList &andere)
{
    return vorschlaege(name, schrift, platz, ecke, andere).value(0);
}

Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, const QSize &ecke,
            const QStringList &andere)
{
    return kandidaten(text, schrift, platz, ecke, andere, 1).first();
}

QVector<Satz> rasterSetzen(const QVector<Taste> &tasten, const QFont &schrift, const QSize &platz)
{
    const qsizetype n = tasten.size();
    QVector<Satz> s(n);
    QVector<QString> text(n);
    QStringList alle;
    for (qsizetype i = 0; i < n; ++i) {
        text[i] = tasten.at(i).text.simplified();
        if (!text[i].isEmpty())
            alle << text[i];
    }
    const auto andereAls = [&](qsizetype i) {
        QStringList a = alle;
        a.removeOne(text[i]);
        return a;
    };
    for (qsizetype i = 0; i < n; ++i)
        if (!text[i].isEmpty())
            s[i] = setzen(text[i], schrift, platz, tasten.at(i).ecke, andereAls(i));
        else
            s[i] = Satz{schrift, {}, true, false, {}, false};
    // Keys that read alike: each gets the first of its captions, made to tell it from those it
    // reads like, that reads like no other key; the same caption typed twice stays alike.
    QVector<QVector<Satz>> wahl(n);
    QVector<qsizetype> gewaehlt(n, 0);
    for (int runde = 0; runde < 8; ++runde) {
        QHash<QString, QVector<qsizetype>> gruppen;
        for (qsizetype i = 0; i < n; ++i)
            if (!text[i].isEmpty())
                gruppen[lesart(s[i].zeilen)] << i;
        bool geaendert = false;
        for (auto g = gruppen.cbegin(); g != gruppen.cend(); ++g) {
            const QVector<qsizetype> &glieder = g.value();
            if (glieder.size() < 2)
                continue;
            QSet<QString> belegt;
            for (auto h = gruppen.cbegin(); h != gruppen.cend(); ++h)
                belegt.insert(h.key());
            for (qsizetype i : glieder) {
                QStringList gleiche;
                for (qsizetype j : glieder)
                    if (j != i && text[j].compare(text[i], Qt::CaseInsensitive) != 0)
                        gleiche << text[j];
                if (gleiche.isEmpty())
                    continue;
                if (wahl[i].isEmpty()) {
                    // Those it reads like first, then the rest of the grid.
                    QStringList andere = gleiche;
                    for (const QString &t : andereAls(i))
                        if (!andere.contains(t))
                            andere << t;
                    wahl[i] = kandidaten(text[i], schrift, platz, tasten.at(i).ecke, gleiche, 12);
                    for (const Satz &k : kandidaten(text[i], schrift, platz, tasten.at(i).ecke, andere, 12))
                        wahl[i] << k;
                }
                for (qsizetype k = gewaehlt[i]; k < wahl[i].size(); ++k) {
                    const QString l = lesart(wahl[i].at(k).zeilen);
                    if (belegt.contains(l))
                        continue;
                    gewaehlt[i] = k + 1;
                    s[i] = wahl[i].at(k);
                    belegt.insert(l);
                    geaendert = true;
                    break;
                }
            }
            if (geaendert)
                break;
        }
        if (!geaendert)
            break;
    }
    unterscheiden(s, text, tasten, schrift, platz);
    return s;
}

QString gelesen(const Satz &satz)
{
    return lesart(satz.zeilen);
}

QString einzeilig(const Satz &satz)
{
    return eineZeile(satz.zeilen);
}

void zeichnen(QPainter *p, const Satz &satz, const QRect &flaeche, Qt::Alignment waagrecht)
{
    const QFontMetrics fm(satz.schrift);
    p->save();
    p->setFont(satz.schrift);
    if (satz.orte.size() == satz.zeilen.size()) {
        for (qsizetype i = 0; i < satz.zeilen.size(); ++i)
            p->drawText(satz.orte.at(i).translated(flaeche.topLeft()), int(waagrecht | Qt::AlignVCenter),
                        satz.zeilen.at(i));
        p->restore();
        return;
    }
    int y = flaeche.top() + (flaeche.height() - int(satz.zeilen.size()) * fm.height()) / 2;
    for (const QString &z : satz.zeilen) {
        p->drawText(QRect(flaeche.left(), y, flaeche.width(), fm.height()), int(waagrecht | Qt::AlignVCenter), z);
        y += fm.height();
    }
    p->restore();
}

} // namespace Beschriftung

Umbruchknopf::Umbruchknopf(QWidget *eltern) : QToolButton(eltern) {}

QRect Umbruchknopf::textFlaeche() const
{
    return rect().adjusted(Rand, Rand, -Rand, -Rand);
}

int Umbruchknopf::textHoehe() const
{
    const QString t = text();
    if (t.isEmpty())
        return 0;
    const Beschriftung::Satz s = Beschriftung::setzen(t, font(), textFlaeche().size());
    return int(s.zeilen.size()) * QFontMetrics(s.schrift).height();
}

void Umbruchknopf::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QIcon icon = opt.icon;
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);

    const QRect flaeche = textFlaeche();
    const bool mitBild = !icon.isNull() && toolButtonStyle() != Qt::ToolButtonTextOnly;
    // The caption first: the picture gives way to it when both do not fit.
    const Beschriftung::Satz satz = Beschriftung::setzen(text, font(), flaeche.size());
    const int textHoehe = int(satz.zeilen.size()) * QFontMetrics(satz.schrift).height();
    QSize bild = mitBild ? iconSize() : QSize(0, 0);
    const int frei = flaeche.height() - textHoehe - Abstand;
    if (mitBild && bild.height() > frei)
        bild.scale(bild.width(), std::max(frei, 0), Qt::KeepAspectRatio);
    const int hoehe = bild.height() + (mitBild && !text.isEmpty() ? Abstand : 0) + textHoehe;
    int oben = flaeche.top() + std::max(0, (flaeche.height() - hoehe) / 2);
    const int versatz = isDown() ? 1 : 0;
    if (mitBild) {
        const QIcon::Mode modus = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pm = icon.pixmap(bild, devicePixelRatio(), modus);
        const QSize pmGroesse = pm.deviceIndependentSize().toSize();
        p.drawPixmap(flaeche.left() + (flaeche.width() - pmGroesse.width()) / 2 + versatz, oben + versatz, pm);
        oben += bild.height() + Abstand;
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    Beschriftung::zeichnen(&p, satz, QRect(flaeche.left() + versatz, oben + versatz, flaeche.width(), textHoehe));
}

Umbruchtaste::Umbruchtaste(QWidget *eltern) : QPushButton(eltern) {}

QRect Umbruchtaste::textFlaeche() const
{
    return rect().adjusted(Rand, Rand, -Rand, -Rand);
}

Beschriftung::Satz Umbruchtaste::satz() const
{
    return Beschriftung::setzen(text(), font(), textFlaeche().size());
}

void Umbruchtaste::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int versatz = isDown() ? 1 : 0;
    Beschriftung::zeichnen(&p, satz(), textFlaeche().translated(versatz, versatz));
}

/*
 * Reads German amount text into whole cents and writes cents back as text. Every text reader goes
 * through textLesen, which copies short pure-ASCII input into a stack buffer, or otherwise trims
 * it and drops a trailing euro sign, and then hands the bytes to asciiLesen. Only asciiLesen
 * decides the syntax and the overflow. The public readers differ in how they treat the three
 * Lesart outcomes: lesen answers nothing, the one-argument ausText throws only on overflow, and
 * the others reset the result to zero on any failure.
 */
#include "common/Betrag.h"

#include "common/Fehler.h"

#include <cmath>

namespace {

bool leerzeichen(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, whole part (plain or grouped by thousands with points), optional comma with one
// or two decimals; at least one digit somewhere. Blanks around it are allowed.
Betrag::Lesart asciiLesen(const char *text, qsizetype n, Betrag &ergebnis)
{
    qsizetype a = 0, e = n;
    while (a < e && leerzeichen(text[a]))
        ++a;
    while (e > a && leerzeichen(text[e - 1]))
        --e;
    qsizetype p = a;
    bool negativ = false;
    if (p < e && (text[p] == '+' || text[p] == '-'))
        negativ = text[p++] == '-';
    qint64 ganz = 0;
    int stellen = 0;
    // Overflow is only remembered here and parsing goes on, so a syntax error still answers
    // KeinBetrag; Ueberlauf comes only for text that is otherwise a valid amount.
    bool zuGross = false;
    auto aufnehmen = [&](qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis; ++i) {
            ++stellen;
            zuGross = zuGross || __builtin_mul_overflow(ganz, 10, &ganz)
                      || __builtin_add_overflow(ganz, text[i] - '0', &ganz);
        }
    };
    qsizetype lauf = p;
    while (lauf < e && ziffer(text[lauf]))
        ++lauf;
    aufnehmen(p, lauf);
    // A point starts thousands groups: one to three digits must come before it, and each point
    // must be followed by exactly three digits, so "1.234" gives 1234 while "12.34" and "1234.567"
    // are rejected.
    if (lauf < e && text[lauf] == '.') {
        if (lauf - p < 1 || lauf - p > 3)
            return Betrag::Lesart::KeinBetrag;
        while (lauf < e && text[lauf] == '.') {
            if (e - lauf < 4 || !ziffer(text[lauf + 1]) || !ziffer(text[lauf + 2]) || !ziffer(text[lauf + 3]))
                return Betrag::Lesart::KeinBetrag;
            aufnehmen(lauf + 1, lauf + 4);
            lauf += 4;
        }
    }
    p = lauf;
    qint64 dezimal = 0;
    int dezimalStellen = 0;
    if (p < e && text[p] == ',') {
        ++p;
        // Up to three decimals are read only to notice a third: ",5" becomes 50 cent, ",50" stays
        // 50, and ",505" is rejected rather than rounded.
        while (p < e && ziffer(text[p]) && dezimalStellen < 3) {
            dezimal = dezimal * 10 + (text[p] - '0');
            ++dezimalStellen;
            ++p;
        }
        if (dezimalStellen == 0 || dezimalStellen > 2)
            return Betrag::Lesart::KeinBetrag;
    }
    // Leftover characters reject the text, as does a text without any digit, so an empty text or a
    // lone "+" is not an amount and the one-argument ausText reads it as zero.
    if (p != e || (stellen == 0 && dezimalStellen == 0))
        return Betrag::Lesart::KeinBetrag;
    // Example: "-1.234,5" gives ganz 1234 and the single decimal 5, so cent = 123400 + 50 = 123450
    // and the result is -123450.
    qint64 cent = 0;
    if (zuGross || __builtin_mul_overflow(ganz, 100, &cent)
        || __builtin_add_overflow(cent, dezimalStellen == 1 ? dezimal * 10 : dezimal, &cent))
        return Betrag::Lesart::Ueberlauf;
    ergebnis = Betrag(negativ ? -cent : cent);
    return Betrag::Lesart::Betrag;
}

// A text of any kind: blanks and a trailing euro sign go, then only ASCII can be an amount.
Betrag::Lesart textLesen(const QString &eingabe, Betrag &ergebnis)
{
    // Stored amounts are short ASCII: read their bytes without building further strings.
    char ascii[40];
    const qsizetype n = eingabe.size();
    // Longer text, or any character outside ASCII such as the euro sign, falls through to the
    // slower path below.
    bool einfach = n <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; einfach && i < n; ++i) {
        const char16_t c = eingabe.at(i).unicode();
        einfach = c != 0 && c < 0x80;
        ascii[i] = char(c);
    }
    if (einfach)
        return asciiLesen(ascii, n, ergebnis);
    QString t = eingabe.trimmed();
    if (t.endsWith(QChar(0x20AC)))
        t.chop(1);
    t = t.trimmed();
    QByteArray b;
    b.reserve(t.size());
    for (const QChar c : t) {
        if (c.unicode() == 0 || c.unicode() >= 0x80)
            return Betrag::Lesart::KeinBetrag;
        b.append(char(c.unicode()));
    }
    return asciiLesen(b.constData(), b.size(), ergebnis);
}

} // namespace

std::optional<Betrag> Betrag::lesen(const QString &eingabe)
{
    Betrag b;
    if (textLesen(eingabe, b) != Lesart::Betrag)
        return std::nullopt;
    return b;
}

Betrag Betrag::ausText(const QString &text)
{
    Betrag b;
    if (textLesen(text, b) == Lesart::Ueberlauf)
        ueberlauf(QStringLiteral("Überlauf: Der Betrag \"%1\" ist zu groß.").arg(text));
    return b;
}

Betrag::Lesart Betrag::ausText(const QString &text, Betrag &ergebnis)
{
    // The result is zeroed before and after reading, so a caller that ignores the Lesart sees zero
    // for every failed text.
    ergebnis = Betrag();
    const Lesart l = textLesen(text, ergebnis);
    if (l != Lesart::Betrag)
        ergebnis = Betrag();
    return l;
}

Betrag::Lesart Betrag::ausUtf8(const char *text, qsizetype laenge, Betrag &ergebnis)
{
    ergebnis = Betrag();
    if (!text)
        return Lesart::KeinBetrag;
    // The text ends at the first NUL byte or after laenge bytes, whichever comes first.
    qsizetype n = 0;
    bool ascii = true;
    for (; n < laenge && text[n] != '\0'; ++n)
        ascii = ascii && static_cast<unsigned char>(text[n]) < 0x80;
    // Anything beyond ASCII (the euro sign, other blanks) takes the full path.
    const Lesart l = ascii ? asciiLesen(text, n, ergebnis) : textLesen(QString::fromUtf8(text, n), ergebnis);
    if (l != Lesart::Betrag)
        ergebnis = Betrag();
    return l;
}

Betrag Betrag::ausEuro(double euro)
{
    return Betrag(std::llround(euro * 100.0));
}

QString Betrag::text(Muster muster) const
{
    // The magnitude is taken as unsigned, so the most negative qint64 is never negated as a signed
    // value.
    const quint64 betrag = m_cent < 0 ? 0 - quint64(m_cent) : quint64(m_cent);
    const quint64 ganz = betrag / 100;
    const quint64 rest = betrag % 100;
    QString s;
    if (m_cent < 0)
        s += QLatin1Char('-');
    // Example: -50 cent gives "-0,50", or "-,50" with Muster::OhneNull.
    if (!(muster == Muster::OhneNull && ganz == 0))
        s += QString::number(ganz);
    s += QLatin1Char(',') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    return s;
}

QString Betrag::waehrung() const
{
    const quint64 betrag = m_cent < 0 ? 0 - quint64(m_cent) : quint64(m_cent);
    QString ganz = QString::number(betrag / 100);
    // Points go in from the right every three digits: 123456789 cent gives "1234567", then
    // "1234.567", then "1.234.567", so "1.234.567,89 €".
    for (int i = int(ganz.size()) - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return (m_cent < 0 ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',')
           + QStringLiteral("%1").arg(betrag % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(" \u20AC");
}

Betrag Betrag::hoechstens(Betrag grenze, const QString &was) const
{
    // The limit applies to both signs: with a limit of 100 cent, 101 and -101 throw while -100
    // passes.
    if (m_cent > grenze.m_cent || m_cent < -grenze.m_cent)
        ueberlauf(QStringLiteral("Überlauf: %1 beträgt %2; höchstens %3 sind möglich.")
                      .arg(was, waehrung(), grenze.waehrung()));
    return *this;
}

Betrag Betrag::netto() const
{
    // In whole numbers, so that no amount loses a cent to binary fractions: cent x 100 / 119,
    // rounded half away from zero (an exact half cannot occur, 119 being odd).
    const quint64 betrag = m_cent < 0 ? 0 - quint64(m_cent) : quint64(m_cent);
    // Whole multiples of 119 give exactly 100 each, and the remainder's share is rounded by adding
    // half of 238; example: 1000 cent is 8 x 119 with remainder 48, so 800 + (9600 + 119) / 238 =
    // 840.
    const quint64 netto = betrag / 119 * 100 + (betrag % 119 * 200 + 119) / 238;
    return Betrag(m_cent < 0 ? -qint64(netto) : qint64(netto));
}

void Betrag::ueberlauf(const QString &text)
{
    // An empty text is replaced by the plain word, so the error always carries a message.
    throw Umwandlungsfehler(Umwandlungsfehler::Ueberlauf, text.isEmpty() ? QStringLiteral("Überlauf") : text);
}

#include "Betrag.h"

#include <QRegularExpression>
#include <cmath>

std::optional<Betrag> Betrag::lesen(const QString &eingabe)
{
    QString t = eingabe.trimmed();
    if (t.endsWith(QChar(0x20AC)))
        t.chop(1);
    t = t.trimmed();
    // Optional sign, whole part (plain or grouped by thousands with points), optional comma with
    // one or two decimals; at least one digit somewhere.
    static const QRegularExpression muster(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = muster.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString ganz = m.captured(2);
    const QString dezimal = m.captured(3);
    if (ganz.isEmpty() && dezimal.isEmpty())
        return std::nullopt;
    ganz.remove(QLatin1Char('.'));
    if (ganz.size() > 15)
        return std::nullopt;
    qint64 cent = ganz.isEmpty() ? 0 : ganz.toLongLong() * 100;
    if (!dezimal.isEmpty())
        cent += dezimal.size() == 1 ? dezimal.toLongLong() * 10 : dezimal.toLongLong();
    if (m.captured(1) == QLatin1String("-"))
        cent = -cent;
    return Betrag(cent);
}

Betrag Betrag::ausText(const QString &text)
{
    // Stored amounts are short ASCII: read their bytes without the regular expression.
    char ascii[32];
    const qsizetype n = text.size();
    bool einfach = n <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; einfach && i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        einfach = c != 0 && c < 0x80;
        ascii[i] = char(c);
    }
    if (einfach)
        return ausUtf8(ascii, n);
    return lesen(text).value_or(Betrag());
}

Betrag Betrag::ausUtf8(const char *text, qsizetype laenge)
{
    if (!text)
        return Betrag();
    auto leerzeichen = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    qsizetype n = 0;
    bool ascii = true;
    for (; n < laenge && text[n] != '\0'; ++n)
        ascii = ascii && static_cast<unsigned char>(text[n]) < 0x80;
    // Anything beyond ASCII (the euro sign, other blanks) takes the full path.
    if (!ascii)
        return ausText(QString::fromUtf8(text, n));
    qsizetype a = 0, e = n;
    while (a < e && leerzeichen(text[a]))
        ++a;
    while (e > a && leerzeichen(text[e - 1]))
        --e;
    qsizetype p = a;
    bool negativ = false;
    if (p < e && (text[p] == '+' || text[p] == '-'))
        negativ = text[p++] == '-';
    // Whole part: plain digits, or one to three digits followed by groups of ".ddd".
    qint64 ganz = 0;
    int stellen = 0;
    qsizetype lauf = p;
    while (lauf < e && ziffer(text[lauf]))
        ++lauf;
    auto aufnehmen = [&](qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis; ++i) {
            if (++stellen <= 15)
                ganz = ganz * 10 + (text[i] - '0');
        }
    };
    aufnehmen(p, lauf);
    if (lauf < e && text[lauf] == '.') {
        if (lauf - p < 1 || lauf - p > 3)
            return Betrag();
        while (lauf < e && text[lauf] == '.') {
            if (e - lauf < 4 || !ziffer(text[lauf + 1]) || !ziffer(text[lauf + 2]) || !ziffer(text[lauf + 3]))
                return Betrag();
            aufnehmen(lauf + 1, lauf + 4);
            lauf += 4;
        }
    }
    p = lauf;
    qint64 dezimal = 0;
    int dezimalStellen = 0;
    if (p < e && text[p] == ',') {
        ++p;
        while (p < e && ziffer(text[p]) && dezimalStellen < 3) {
            dezimal = dezimal * 10 + (text[p] - '0');
            ++dezimalStellen;
            ++p;
        }
        if (dezimalStellen == 0 || dezimalStellen > 2)
            return Betrag();
    }
    if (p != e || (stellen == 0 && dezimalStellen == 0) || stellen > 15)
        return Betrag();
    qint64 cent = ganz * 100 + (dezimalStellen == 1 ? dezimal * 10 : dezimal);
    return Betrag(negativ ? -cent : cent);
}

Betrag Betrag::ausEuro(double euro)
{
    return Betrag(std::llround(euro * 100.0));
}

QString Betrag::text(Muster muster) const
{
    const qint64 betrag = m_cent < 0 ? -m_cent : m_cent;
    const qint64 ganz = betrag / 100;
    const qint64 rest = betrag % 100;
    QString s;
    if (m_cent < 0)
        s += QLatin1Char('-');
    if (!(muster == Muster::OhneNull && ganz == 0))
        s += QString::number(ganz);
    s += QLatin1Char(',') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    return s;
}

QString Betrag::waehrung() const
{
    const qint64 betrag = m_cent < 0 ? -m_cent : m_cent;
    QString ganz = QString::number(betrag / 100);
    for (int i = int(ganz.size()) - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return (m_cent < 0 ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',')
           + QStringLiteral("%1").arg(betrag % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(" \u20AC");
}

Betrag Betrag::netto() const
{
    return Betrag(std::llround(double(m_cent) / 1.19));
}

#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// What a waiter misreads on a key's caption (as einzeilig gives it) against its dish's name: a
// sign without its figure or a figure without its unit, and a noun that "mit" or "ohne" governs in
// the name standing without it. Each fault as a line; none, an empty list. Shared by the grid's
// and the key dialog's property tests.
namespace Tastenlesen {

inline QString ohneRand(QString t)
{
    static const QRegularExpression rand(QStringLiteral("^[\u2026()\\[\\]\u201E\u201C\",;:]+|[\u2026()\\[\\]\u201E\u201C\",;:]+$"));
    return t.remove(rand);
}

inline QStringList woerter(const QString &t)
{
    return QString(t).replace(QChar(0x00A0), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline bool zahl(const QString &kern)
{
    static const QRegularExpression z(QStringLiteral("^[-+]?\\d+(?:[.,]\\d+)*(?:,-)?$"));
    return z.match(kern).hasMatch();
}

// "Ø 26 cm", "0,2 l", "12,50 €", "3 Stück": the sign before a figure, the unit after it.
inline bool vorzeichen(const QString &kern)
{
    return kern == QStringLiteral("\u00D8") || kern == QStringLiteral("\u00F8") || kern == QStringLiteral("\u2300")
           || kern.compare(QLatin1String("ca."), Qt::CaseInsensitive) == 0;
}

inline bool einheit(const QString &kern)
{
    static const QSet<QString> e = {"l", "cl", "ml", "cm", "mm", "g", "kg", "\u20AC", "%", "Stück"};
    return e.contains(kern);
}

inline QStringList zeichenOhneZahl(const QString &name, const QString &zeigt)
{
    QStringList m;
    const QStringList n = woerter(name), z = woerter(zeigt);
    const auto kern = [](const QString &w) { return ohneRand(w); };
    for (qsizetype i = 0; i < z.size(); ++i) {
        const QString k = kern(z.at(i));
        const bool hatZiffer = k.contains(QRegularExpression(QStringLiteral("\\d")));
        if (vorzeichen(k) && (i + 1 >= z.size() || !zahl(kern(z.at(i + 1))) || z.at(i).endsWith(QChar(0x2026))))
            m << QStringLiteral("\"%1\" ohne Zahl").arg(k);
        if (einheit(k) && (i == 0 || !zahl(kern(z.at(i - 1))) || z.at(i).startsWith(QChar(0x2026))
                           || z.at(i - 1).endsWith(QChar(0x2026))))
            m << QStringLiteral("\"%1\" ohne Zahl").arg(k);
        if (!hatZiffer)
            continue;
        // A figure stands whole, as in the name ("0,5l" too), and with the unit the name gives it.
        bool mitEinheit = false, ohneEinheit = false;
        for (qsizetype j = 0; j < n.size(); ++j)
            if (kern(n.at(j)) == k)
                (j + 1 < n.size() && einheit(kern(n.at(j + 1))) ? mitEinheit : ohneEinheit) = true;
        if (!mitEinheit && !ohneEinheit)
            m << QStringLiteral("Zahl \"%1\" zerschnitten").arg(z.at(i));
        else if (mitEinheit && !ohneEinheit && (i + 1 >= z.size() || !einheit(kern(z.at(i + 1)))))
            m << QStringLiteral("\"%1\" ohne Einheit").arg(k);
    }
    return m;
}

// Each word that follows "mit" or "ohne" in the name stands on the key only right after it: also
// its start cut with "…", a part of it joined by hyphens, or where a line broke before it.
inline QStringList ohneMitOhne(const QString &name, const QString &zeigt)
{
    QStringList m;
    const QStringList n = woerter(name), z = woerter(zeigt);
    QStringList regiert, klein;
    QSet<QString> sonst;
    for (qsizetype i = 0; i < n.size(); ++i) {
        const QString k = ohneRand(n.at(i)).toLower();
        if ((k == QLatin1String("mit") || k == QLatin1String("ohne")) && i + 1 < n.size()) {
            regiert << ohneRand(n.at(i + 1)).toLower();
            klein << k;
        } else if (i == 0 || (ohneRand(n.at(i - 1)).toLower() != QLatin1String("mit")
                              && ohneRand(n.at(i - 1)).toLower() != QLatin1String("ohne"))) {
            for (const QString &teil : k.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                sonst.insert(teil);
            sonst.insert(k);
        }
    }
    // A piece of the caption that is one of those words: right after its own "mit" or "ohne"; and
    // no "mit" or "ohne" without the start of its word after it.
    for (qsizetype j = 0; j < z.size(); ++j) {
        const QString klein_ = ohneRand(z.at(j).toLower().split(QLatin1Char('-')).last());
        if (klein_ == QLatin1String("mit") || klein_ == QLatin1String("ohne")) {
            const QString danach = j + 1 < z.size() && !z.at(j).endsWith(QChar(0x2026)) ? z.at(j + 1).toLower() : QString();
            bool folgt = false;
            for (qsizetype r = 0; r < regiert.size(); ++r)
                folgt = folgt || (klein.at(r) == klein_ && !danach.startsWith(QChar(0x2026))
                                  && ohneRand(danach).size() >= 3 && regiert.at(r).startsWith(ohneRand(danach)));
            if (!folgt)
                m << QStringLiteral("\"%1\" ohne sein Wort").arg(z.at(j));
        }
        const QStringList teile = z.at(j).toLower().split(QLatin1Char('-'));
        for (qsizetype a = 0; a < teile.size(); ++a) {
            const QString rest = ohneRand(teile.mid(a).join(QLatin1Char('-')));
            bool getroffen = false, gefuehrt = false;
            for (qsizetype r = 0; r < regiert.size(); ++r) {
                const QString &wort = regiert.at(r);
                if (wort.isEmpty() || sonst.contains(wort)
                    || !((rest.size() >= 3 && wort.startsWith(rest)) || (rest.size() >= 4 && wort.endsWith(rest) && !sonst.contains(rest))))
                    continue;
                getroffen = true;
                // A line that broke after a hyphen runs on into the next: "FLAMMKU-MIT".
                gefuehrt = gefuehrt || (a == 0 && j > 0 && ohneRand(z.at(j - 1).toLower().split(QLatin1Char('-')).last()) == klein.at(r));
            }
            if (!getroffen)
                continue;
            if (!gefuehrt)
                m << QStringLiteral("\"%1\" ohne \"mit\"/\"ohne\"").arg(z.at(j));
            break;
        }
    }
    return m;
}

inline QStringList maengel(const QString &name, const QString &zeigt)
{
    return zeichenOhneZahl(name, zeigt) + ohneMitOhne(name, zeigt);
}

} // namespace Tastenlesen

#include "common/Silbentrennung.h"

#include <QByteArray>
#include <QFile>
#include <QVarLengthArray>

#include <hyphen.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace Silbentrennung {

namespace {

// Letters each part of a word keeps at least: "Zu-cker" and "Pfan-ne" are German too, but a
// piece of two letters alone on a key's line reads as nothing.
constexpr qsizetype Mindestens = 3;
// A run of letters longer than any German word is no word: it breaks where the room ends. This
// also bounds the work for any text.
constexpr qsizetype Hoechstens = 80;

bool buchstabe(QChar c)
{
    return c.isLetter() || c.isMark();
}

} // namespace

struct Muster::Daten {
    HyphenDict *woerterbuch = nullptr;
    bool utf8 = false;
};

Muster::Muster(const QString &datei) : m_daten(std::make_unique<Daten>())
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("Silbentrennung: %s kann nicht gelesen werden (%s); Wörter werden nur an Bindestrichen getrennt",
                 qPrintable(datei), qPrintable(f.errorString()));
        return;
    }
    QByteArray inhalt = f.readAll();
    // A dictionary of two levels begins with a list of compounds, whose loading takes seconds and
    // changes no break of a dish's word; the syllable patterns after it alone load in milliseconds.
    const qsizetype kopfEnde = inhalt.indexOf('\n');
    const qsizetype zweite = inhalt.indexOf("\nNEXTLEVEL");
    if (kopfEnde > 0 && zweite >= kopfEnde) {
        const qsizetype ab = inhalt.indexOf('\n', zweite + 1);
        inhalt = inhalt.left(kopfEnde + 1) + (ab < 0 ? QByteArray() : inhalt.mid(ab + 1));
    }
    const QByteArray zeichensatz = inhalt.left(std::max<qsizetype>(kopfEnde, 0)).trimmed().toUpper();
    const bool utf8 = zeichensatz == "UTF-8";
    if (!utf8 && zeichensatz != "ISO8859-1" && zeichensatz != "ISO-8859-1") {
        qWarning("Silbentrennung: Zeichensatz \"%s\" von %s wird nicht unterstützt; Wörter werden nur an "
                 "Bindestrichen getrennt",
                 zeichensatz.constData(), qPrintable(datei));
        return;
    }
    FILE *strom = fmemopen(inhalt.data(), size_t(inhalt.size()), "r");
    if (strom) {
        m_daten->woerterbuch = hnj_hyphen_load_file(strom);
        std::fclose(strom);
    }
    if (!m_daten->woerterbuch) {
        qWarning("Silbentrennung: %s ist kein Trennmuster; Wörter werden nur an Bindestrichen getrennt",
                 qPrintable(datei));
        return;
    }
    m_daten->utf8 = utf8;
}

Muster::~Muster()
{
    if (m_daten->woerterbuch)
        hnj_hyphen_free(m_daten->woerterbuch);
}

bool Muster::geladen() const
{
    return m_daten->woerterbuch;
}

QList<Stelle> Muster::stellen(QStringView wort, qsizetype von, qsizetype bis) const
{
    const qsizetype n = wort.size();
    if (bis < 0 || bis > n)
        bis = n;
    von = std::clamp<qsizetype>(von, 0, n);
    QList<Stelle> s;
    if (von >= bis)
        return s;
    for (qsizetype h = std::max<qsizetype>(von, 1); h < bis && h + 1 < n; ++h)
        if (wort.at(h) == QLatin1Char('-') && wort.at(h - 1).isLetter())
            s.append({h + 1, true});
    HyphenDict *w = m_daten->woerterbuch;
    if (!w)
        return s;
    // The runs of letters that reach into the span, each hyphenated on its own.
    qsizetype a = von;
    while (a > 0 && von - a <= Hoechstens && buchstabe(wort.at(a - 1)))
        --a;
    QByteArray bytes;
    QVarLengthArray<char, 128> trennbar;
    while (a < bis) {
        if (!buchstabe(wort.at(a))) {
            ++a;
            continue;
        }
        qsizetype e = a;
        while (e < n && e - a <= Hoechstens && buchstabe(wort.at(e)))
            ++e;
        const bool zuLang = e - a > Hoechstens;
        // A run too long for a word is passed over only as far as the span reaches.
        while (e < n && (!zuLang || e <= bis) && buchstabe(wort.at(e)))
            ++e;
        if (zuLang || e - a < 2 * Mindestens) {
            a = e;
            continue;
        }
        bytes.clear();
        bool darstellbar = true;
        for (qsizetype i = a; i < e && darstellbar; ++i) {
            const QChar c = wort.at(i).toLower();
            if (m_daten->utf8) {
                bytes += QString(c).toUtf8();
            } else if (c.unicode() <= 0xFF) {
                bytes += char(c.unicode());
            } else {
                // Not in the patterns' alphabet ("Ćevapčići"): no guess, the word stays whole.
                darstellbar = false;
            }
        }
        if (darstellbar) {
            // One mark per character (in UTF-8 too): after the k-th letter of the run.
            trennbar.resize(bytes.size() + 5);
            std::fill(trennbar.begin(), trennbar.end(), 0);
            char **ersatz = nullptr;
            int *lage = nullptr;
            int *schnitt = nullptr;
            if (hnj_hyphen_hyphenate2(w, bytes.constData(), int(bytes.size()), trennbar.data(), nullptr, &ersatz, &lage,
                                      &schnitt)
                == 0) {
                for (qsizetype k = Mindestens - 1; k + Mindestens < e - a; ++k) {
                    // Only where the spelling stays as it is.
                    const qsizetype nach = a + k + 1;
                    if ((trennbar[k] & 1) && !(ersatz && ersatz[k]) && nach > von && nach <= bis)
                        s.append({nach, false});
                }
            }
            if (ersatz) {
                for (qsizetype b = 0; b < bytes.size(); ++b)
                    std::free(ersatz[b]);
                std::free(ersatz);
            }
            std::free(lage);
            std::free(schnitt);
        }
        a = e;
    }
    std::sort(s.begin(), s.end(), [](const Stelle &x, const Stelle &y) { return x.nach < y.nach; });
    return s;
}

const Muster &deutsch()
{
    static const Muster m(QStringLiteral("/usr/share/hyphen/hyph_de_DE.dic"));
    return m;
}

void vorladen()
{
    // Waited for at the end, should the program end while it loads.
    static const std::shared_future<void> laden = std::async(std::launch::async, [] { deutsch(); }).share();
}

QList<Stelle> stellen(QStringView wort, qsizetype von, qsizetype bis)
{
    return deutsch().stellen(wort, von, bis);
}

QString getrennt(QStringView wort)
{
    QString t;
    qsizetype ab = 0;
    for (const Stelle &s : stellen(wort)) {
        t += wort.mid(ab, s.nach - ab);
        if (!s.strich)
            t += QLatin1Char('-');
        ab = s.nach;
    }
    return t + wort.mid(ab).toString();
}

} // namespace Silbentrennung

#include "common/Umbruchknopf.h"

#include "common/Lesbarkeit.h"
#include "common/Steuerelemente.h"

#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {
constexpr int Rand = 3;
constexpr int Abstand = 2;
const QChar Weiter(0x2026);
const QChar Fest(0x00A0);

QStringList umbrechen(const QString &text, const QFont &schrift, int breite)
{
    QTextLayout satz(text, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    QStringList zeilen;
    satz.beginLayout();
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth(std::max(1, breite));
        zeilen << text.mid(z.textStart(), z.textLength()).trimmed().replace(Fest, QLatin1Char(' '));
    }
    satz.endLayout();
    return zeilen;
}

QString zeigbar(QString s)
{
    return s.replace(Fest, QLatin1Char(' '));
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
            if (fm.horizontalAdvance(zeigbar(probe)) <= b) {
                zeile = probe;
                if (++w < n)
                    aktuell = woerter.at(w);
                continue;
            }
            // Beside the corner a word breaks only where it breaks anyway: wider than a whole line.
            if (!zeile.isEmpty() || !brechen
                || (platz.nebenEcke && fm.horizontalAdvance(zeigbar(aktuell)) <= platz.ort.right() + 1))
                break;
            qsizetype k = 1;
            while (k < aktuell.size() && fm.horizontalAdvance(zeigbar(aktuell.left(k + 1))) <= b)
                ++k;
            zeile = aktuell.left(k);
            aktuell = aktuell.mid(k);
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

// A figure ("2021", "0,2 l", "6 Stück") or a sign ("–"): what tells like dishes apart.
bool figurOderZeichen(const QString &w)
{
    if (w.contains(Fest))
        return true;
    for (const QChar c : w)
        if (c.isLetter())
            return false;
    return true;
}

// Where a name's end begins: its last word with the figures and signs before it.
qsizetype endeVon(const QStringList &woerter)
{
    qsizetype ende = woerter.size() - 1;
    while (ende > 1 && figurOderZeichen(woerter.at(ende - 1)))
        --ende;
    return std::max<qsizetype>(ende, 0);
}

} // namespace

namespace Beschriftung {

QString gebunden(const QString &text)
{
    // A number (digits, with a decimal comma or thousands points) and the blank after it.
    static const QRegularExpression zahl(QStringLiteral("(?<!\\S)([-+]?\\d+(?:[.,]\\d+)*(?:,-)?) (?=\\S)"));
    QString t = text;
    t.replace(zahl, QStringLiteral("\\1\u00A0"));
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
    if (ecke.isEmpty() && Steuerelemente::lesbar(schrift) && fm0.horizontalAdvance(t) <= platz.width()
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
    if (plaetze.size() == 1 || woerter.size() == 1) {
        s.zeilen = {fm.elidedText(zeigbar(t), Qt::ElideMiddle, b)};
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
        const Umbruch u = fuellen(woerter.mid(0, ende), fm, oben, true);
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
    // as much of the last word's end as fits.
    plaetze.removeLast();
    const Umbruch u = fuellen(woerter.mid(0, woerter.size() - 1), fm, plaetze, true);
    s.zeilen = u.zeilen;
    s.orte = u.orte;
    s.zeilen << fm.elidedText(mark + zeigbar(woerter.last()), Qt::ElideLeft, b);
    s.orte << letzte;
    if (ecke.isEmpty())
        s.orte.clear();
    return s;
}

QString vorschlag(const QString &name, const QFont &schrift, const QSize &platz, const QSize &ecke)
{
    const QString t = name.simplified();
    if (t.isEmpty() || setzen(t, schrift, platz, ecke).passt)
        return t;
    const QStringList woerter = woerterVon(t);
    const qsizetype ende = endeVon(woerter);
    static const QRegularExpression satzzeichen(QStringLiteral("[\\s,;:/&\u2013-]+$"));
    QString letzter;
    for (qsizetype vorne = ende; vorne >= 1; --vorne) {
        QString anfang = zeigbar(woerter.mid(0, vorne).join(QLatin1Char(' ')));
        anfang.remove(satzzeichen);
        QStringList mitte;
        for (qsizetype i = vorne; i < ende; ++i)
            if (figurOderZeichen(woerter.at(i)) && woerter.at(i).contains(QRegularExpression(QStringLiteral("\\d"))))
                mitte << woerter.at(i);
        mitte << woerter.mid(ende);
        const QString v = anfang + QLatin1Char(' ') + zeigbar(mitte.join(QLatin1Char(' ')));
        letzter = v;
        if (setzen(v, schrift, platz, ecke).passt)
            return v;
    }
    // Even the first word with the end is too long: the first word with the figures and the
    // last word, then with the figures (a size tells more than a side dish), then with the last
    // word, then alone.
    QString anfang = zeigbar(woerter.first());
    anfang.remove(satzzeichen);
    QStringList figuren;
    for (qsizetype i = 1; i < woerter.size() - 1; ++i)
        if (figurOderZeichen(woerter.at(i)) && woerter.at(i).contains(QRegularExpression(QStringLiteral("\\d"))))
            figuren << zeigbar(woerter.at(i));
    const QString letztes = zeigbar(woerter.last());
    QList<QStringList> kandidaten = {QStringList{anfang} + figuren + QStringList{letztes}};
    if (!figuren.isEmpty())
        kandidaten << QStringList{anfang} + figuren;
    kandidaten << QStringList{anfang, letztes} << QStringList{anfang};
    for (const QStringList &v : std::as_const(kandidaten)) {
        const QString k = v.join(QLatin1Char(' ')).simplified();
        if (setzen(k, schrift, platz, ecke).passt)
            return k;
    }
    return letzter;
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

#include "common/Umbruchknopf.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {
constexpr int Rand = 3;
constexpr int Abstand = 2;

QStringList umbrechen(const QString &text, const QFont &schrift, int breite, bool nurWoerter)
{
    QTextLayout satz(text, schrift);
    QTextOption option;
    option.setWrapMode(nurWoerter ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    QStringList zeilen;
    satz.beginLayout();
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth(std::max(1, breite));
        zeilen << text.mid(z.textStart(), z.textLength()).trimmed().replace(QChar(0x00A0), QLatin1Char(' '));
    }
    satz.endLayout();
    return zeilen;
}

} // namespace

namespace Beschriftung {

QString gebunden(const QString &text)
{
    static const QRegularExpression einheit(QStringLiteral("(\\d) (l|cl|ml|g|kg|cm|St\\.|Stk\\.|%|€)(?=$|[\\s,;)])"));
    QString t = text;
    t.replace(einheit, QStringLiteral("\\1\u00A0\\2"));
    return t;
}

QStringList zeilen(const QString &text, const QFont &schrift, int breite)
{
    return umbrechen(gebunden(text), schrift, breite, false);
}

Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, double kleinste)
{
    Satz s{schrift, {}, true};
    const QString t = gebunden(text.simplified());
    if (t.isEmpty())
        return s;
    // Most captions fit on one line as they are: no layout for those.
    if (QFontMetrics(schrift).horizontalAdvance(t) <= platz.width() && QFontMetrics(schrift).height() <= platz.height()) {
        s.zeilen << text.simplified();
        return s;
    }
    // Between words first, at every size; inside a word only where no size holds it otherwise.
    for (const bool nurWoerter : {true, false}) {
        QFont f(schrift);
        for (double punkt = schrift.pointSizeF(); punkt >= kleinste - 0.01; punkt -= 0.5) {
            f.setPointSizeF(punkt);
            const QFontMetrics fm(f);
            const QStringList z = umbrechen(t, f, platz.width(), nurWoerter);
            bool passt = z.size() * fm.height() <= platz.height();
            for (const QString &zeile : z)
                passt = passt && fm.horizontalAdvance(zeile) <= platz.width();
            s.schrift = f;
            s.zeilen = z;
            if (passt)
                return s;
        }
    }
    s.passt = false;
    return s;
}

void zeichnen(QPainter *p, const Satz &satz, const QRect &flaeche, Qt::Alignment waagrecht)
{
    const QFontMetrics fm(satz.schrift);
    int y = flaeche.top() + (flaeche.height() - int(satz.zeilen.size()) * fm.height()) / 2;
    p->save();
    p->setFont(satz.schrift);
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

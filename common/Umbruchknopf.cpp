#include "common/Umbruchknopf.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int Rand = 3;
constexpr int Abstand = 2;
constexpr int Umbruch = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;
}

Umbruchknopf::Umbruchknopf(QWidget *eltern) : QToolButton(eltern) {}

QRect Umbruchknopf::textFlaeche() const
{
    return rect().adjusted(Rand, Rand, -Rand, -Rand);
}

int Umbruchknopf::textHoehe() const
{
    QString t = text();
    t.remove(QLatin1Char('&'));
    if (t.isEmpty())
        return 0;
    // Words first: TextWrapAnywhere alone would break inside a word that fits on a line of its own.
    const QRect r = textFlaeche();
    return fontMetrics().boundingRect(QRect(0, 0, r.width(), 100000), Umbruch & ~Qt::TextWrapAnywhere, t).height();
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

    QString zeilen = text;
    zeilen.remove(QLatin1Char('&'));
    const QRect flaeche = textFlaeche();
    const QFontMetrics fm = fontMetrics();
    // Break between words; only a word wider than the button breaks inside itself.
    int flags = Umbruch & ~Qt::TextWrapAnywhere;
    for (const QString &wort : zeilen.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(wort) > flaeche.width())
            flags = Umbruch;
    const QRect textRect = fm.boundingRect(QRect(0, 0, flaeche.width(), 100000), flags, zeilen);
    const bool mitBild = !icon.isNull() && toolButtonStyle() != Qt::ToolButtonTextOnly;
    // The picture gives way to the caption when both do not fit.
    QSize bild = mitBild ? iconSize() : QSize(0, 0);
    const int frei = flaeche.height() - textRect.height() - Abstand;
    if (mitBild && bild.height() > frei)
        bild.scale(bild.width(), std::max(frei, 0), Qt::KeepAspectRatio);
    const int hoehe = bild.height() + (mitBild && !zeilen.isEmpty() ? Abstand : 0) + textRect.height();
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
    p.drawText(QRect(flaeche.left() + versatz, oben + versatz, flaeche.width(), flaeche.bottom() - oben + 1), flags,
               zeilen);
}

/*
 * Converts between twips and pixels at the primary screen's logical dpi, read on first use and
 * kept until dpiSetzen replaces it.
 */
#include "common/Masse.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Masse {

namespace {

double dpi = 0;  // 0: not read yet

double logischeDpi()
{
    // With no screen, or a dpi of 0 or less, 96 is used, which is 15 twips a pixel.
    if (dpi <= 0) {
        const QScreen *schirm = QGuiApplication::primaryScreen();
        dpi = schirm ? schirm->logicalDotsPerInch() : 96.0;
        if (dpi <= 0)
            dpi = 96.0;
    }
    return dpi;
}

} // namespace

double twipsProPixel()
{
    return 1440.0 / logischeDpi();
}

int px(double twips)
{
    return int(std::lround(twips / twipsProPixel()));
}

double twips(int px)
{
    return px * twipsProPixel();
}

QRect px(double links, double oben, double breite, double hoehe)
{
    const int l = px(links);
    const int o = px(oben);
    // Both edges are rounded, not the width. At 15 twips a pixel, left 100 and width 100 give 7
    // and 13, a width of 6, so a neighbour starting at 200 begins at 13, flush.
    return QRect(l, o, px(links + breite) - l, px(oben + hoehe) - o);
}

QRect px(const QRectF &twips)
{
    return px(twips.x(), twips.y(), twips.width(), twips.height());
}

QRectF twips(const QRect &px)
{
    const double t = twipsProPixel();
    return QRectF(px.x() * t, px.y() * t, px.width() * t, px.height() * t);
}

void dpiSetzen(double wert)
{
    dpi = wert;
}

} // namespace Masse

#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The contrast of a text against its ground, as WCAG reckons it: 1 (none) to 21 (black on white);
// ordinary text needs at least 4.5.
namespace Kontrast {

inline double leuchtdichte(const QColor &farbe)
{
    const auto kanal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor f = farbe.toRgb();
    return 0.2126 * kanal(f.redF()) + 0.7152 * kanal(f.greenF()) + 0.0722 * kanal(f.blueF());
}

inline double verhaeltnis(const QColor &a, const QColor &b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground a widget's text stands on: its own filled background, else the nearest filled one
// of its parents, else its window's.
inline QColor grund(const QWidget *w)
{
    for (const QWidget *e = w; e; e = e->parentWidget())
        if (e->autoFillBackground() || e->isWindow())
            return e->palette().color(e->backgroundRole());
    return w->palette().color(QPalette::Window);
}

} // namespace Kontrast

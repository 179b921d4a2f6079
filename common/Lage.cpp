/*
 * Thin twips wrappers over QWidget geometry, converted through Masse. Each setter changes one
 * coordinate and leaves the others in pixels as they stand.
 */
#include "common/Lage.h"

#include "common/Masse.h"

#include <algorithm>

namespace Lage {

double twips(int pixel) { return Masse::twips(pixel); }
int pixel(double twips) { return Masse::px(twips); }

double links(const QWidget *w) { return twips(w->x()); }
double oben(const QWidget *w) { return twips(w->y()); }
double breite(const QWidget *w) { return twips(w->width()); }
double hoehe(const QWidget *w) { return twips(w->height()); }
double innenBreite(const QWidget *w) { return twips(w->contentsRect().width()); }
double innenHoehe(const QWidget *w) { return twips(w->contentsRect().height()); }

void links(QWidget *w, double t) { w->move(pixel(t), w->y()); }
void oben(QWidget *w, double t) { w->move(w->x(), pixel(t)); }
// A negative twips value would give a negative pixel size, so it is clamped to 0.
void breite(QWidget *w, double t) { w->resize(std::max(0, pixel(t)), w->height()); }
void hoehe(QWidget *w, double t) { w->resize(w->width(), std::max(0, pixel(t))); }

// Four separate calls: the right edge becomes the rounded left plus the rounded width, not the
// rounded sum. At 15 twips a pixel, left 100 and width 100 give 7 + 7 = 14 pixels, where 200 twips
// alone give 13.
void setzen(QWidget *w, double l, double o, double b, double h)
{
    links(w, l);
    oben(w, o);
    breite(w, b);
    hoehe(w, h);
}

double rechts(const QWidget *w) { return links(w) + breite(w); }

void anpassen(QWidget *label)
{
    label->resize(label->sizeHint());
}

} // namespace Lage

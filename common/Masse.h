#pragma once

#include <QRect>

// Twips, the layout unit of the forms, and pixels of the screen: 1440 twips an inch, so 15 twips
// a pixel at 96 dpi. The screen's logical dpi is read once.
namespace Masse {

double twipsProPixel();

int px(double twips);
double twips(int px);

// A rectangle given in twips, in pixels; its edges are rounded, so neighbours stay flush.
QRect px(double links, double oben, double breite, double hoehe);
QRect px(const QRectF &twips);
// A pixel rectangle in twips.
QRectF twips(const QRect &px);

// For tests: pretend the screen has this logical dpi (0 reads the screen again).
void dpiSetzen(double dpi);

} // namespace Masse

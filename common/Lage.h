#pragma once

#include <QWidget>

// Geometry of controls in twips, read and set one property at a time as the layout rules are
// written. A value set is stored in whole pixels, so what is read back is the placed value.
namespace Lage {

double twips(int pixel);
int pixel(double twips);

double links(const QWidget *w);
double oben(const QWidget *w);
double breite(const QWidget *w);
double hoehe(const QWidget *w);
// Client size (a picture box's ScaleWidth/ScaleHeight): the outer size less its border.
double innenBreite(const QWidget *w);
double innenHoehe(const QWidget *w);

void links(QWidget *w, double twips);
void oben(QWidget *w, double twips);
void breite(QWidget *w, double twips);
void hoehe(QWidget *w, double twips);
// Left, top, width and height, in that order, each rounded to whole pixels as it is set.
void setzen(QWidget *w, double links, double oben, double breite, double hoehe);
double rechts(const QWidget *w);

// Makes a label exactly as large as its caption needs in its font.
void anpassen(QWidget *label);

} // namespace Lage

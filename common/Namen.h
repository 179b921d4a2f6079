#pragma once

#include <QString>

// Names (employees, product groups, dishes) compare as German readers read them: without case, by
// full case folding, so "Weißwein" = "WEISSWEIN" and "Jörg" = "JÖRG"; and as they look, so a name
// composed or decomposed ("é" or "e" + accent), with a blank at an end or with an invisible
// character is the same name.
namespace Namen {

// A name as it is stored: composed (NFC), every kind of blank and line break (tab, CR, LF, no-break
// space, line and paragraph separator) a plain blank, a run of them one blank, without invisible
// characters (zero-width ones, soft hyphen, direction marks, other controls) and without blanks at
// either end. It reads as the name typed, on one line.
QString normalisiert(const QString &name);
QString gefaltet(const QString &name);
int vergleich(const QString &a, const QString &b);
bool gleich(const QString &a, const QString &b);

} // namespace Namen

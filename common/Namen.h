#pragma once

#include <QString>
#include <QVariant>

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
// A condition on a column of names that holds for the very name alone (a line keeps its
// person's name as signed in: a name that only looks or folds alike is another person). The
// first comparison, in the column's own collation, lets its index narrow the rows. Appends the
// name to parameter for both.
QString genau(const QString &spalte, const QString &name, QVariantList &parameter);
QString gefaltet(const QString &name);
int vergleich(const QString &a, const QString &b);
bool gleich(const QString &a, const QString &b);

} // namespace Namen

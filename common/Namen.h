#pragma once

#include <QString>

// Names (employees, product groups) compare as German readers read them: without case, by full
// case folding, so "Weißwein" = "WEISSWEIN" and "Jörg" = "JÖRG".
namespace Namen {

QString gefaltet(const QString &name);
int vergleich(const QString &a, const QString &b);
bool gleich(const QString &a, const QString &b);

} // namespace Namen

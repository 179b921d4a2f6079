#pragma once

#include <QString>

// What the order screen reads from the item grid dgrTisch: its current row and its cells.
namespace TischRaster {

bool hatAktuelleZeile();
// Stored text of a column (any column of OffeneTische) in the current row; "" without one.
QString zelle(const QString &spalte);
int zeilen();
QString text(int zeile, const QString &spalte);
// The grid's caption: station, three blanks, "Tisch: " or "Tisch " and the table.
QString ueberschrift();
// Makes a row current and the only selected one.
void aktuelleZeile(int zeile);

} // namespace TischRaster

#pragma once

// The day sums per waiter and main group of the settled lines (table BerichtTage, made by the
// schema): triggers mark a day stale whenever one of its lines is added, changed, replaced or
// removed, by this program or any other, and the reports sum such days again before they read.
namespace Berichtsindizes {

// Sums again the days marked stale; the reports call it before they read BerichtTage. Throws
// DatenbankFehler.
void nachtragen();

// Adds the sums of every day with settled lines to BerichtTage, which holds none of them yet, inside
// the caller's transaction. Throws DatenbankFehler.
void alleTageSummieren();

} // namespace Berichtsindizes

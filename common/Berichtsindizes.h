#pragma once

// What lets the reports read their sums without reading every line of the range: covering
// indexes, and the day sums per waiter and main group of the settled lines (BerichtTage), which
// triggers mark stale whenever a line of a day is added, changed or removed, by this program or
// any other. The installer creates them; a database written before gets them at start.
namespace Berichtsindizes {

// Creates what is missing, in one transaction, and fills the day sums of a database that had
// none; throws DatenbankFehler.
void anlegen();
// anlegen() at start: a failure leaves the reports slower, never wrong, so it only warns.
void ergaenzen();
// Sums again the days marked stale; the reports call it before they read BerichtTage. Throws
// DatenbankFehler.
void nachtragen();

} // namespace Berichtsindizes

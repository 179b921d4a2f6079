#pragma once

// Indexes that let the reports read their sums from the index alone instead of from every line
// of the range. The installer creates them; a database written before gets them at start.
namespace Berichtsindizes {

// Creates the missing ones, in one transaction; throws DatenbankFehler.
void anlegen();
// anlegen() at start: a failure leaves the reports slower, never wrong, so it only warns.
void ergaenzen();

} // namespace Berichtsindizes

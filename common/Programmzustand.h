#pragma once

#include <QString>

// The program-wide values of a run; nothing else is global.
namespace Programmzustand {

extern QString AngemeldeterKellner;  // Mitarbeiter of the signed-in employee
extern QString AktuelleStation;      // current station
extern QString AktuellerTisch;       // open table
extern bool TastenFarbeAbgehoben;    // the order keys' hover colours were reset

void zuruecksetzen();

} // namespace Programmzustand

#pragma once

#include <QString>

// The waiter's place in the program: who is signed in, at which station and table. The rest that
// lives for the whole run is kept where it is used: the settings and the database connection
// (Einstellungen, Datenbank), the screens that exist once (Einzelfenster), the report layouts,
// the print watch, the clock a test may set (Uhr) and the message seam (Meldung).
namespace Programmzustand {

extern QString AngemeldeterKellner;  // Mitarbeiter of the signed-in employee
extern qint64 AngemeldeterKellnerID; // his Kellner row: his codes and rights are read from it, never
                                     // by a name that may compare equal to another's (0: nobody)
extern QString AktuelleStation;      // current station
extern QString AktuellerTisch;       // open table
extern bool TastenFarbeAbgehoben;    // the order keys' hover colours were reset

void zuruecksetzen();

} // namespace Programmzustand

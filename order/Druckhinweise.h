#pragma once

#include <QStringList>

// The two notices of the print record, over every screen: the failure notice, red, which collects
// every document that did not print (or of which nobody can say) until "OK" is touched, not a
// blocking box, since the waiter may have moved on; and the waiting notice while a job waits.
namespace Druckhinweise {

// Lends the record the notices and the way a ticket's lines and a note's cancellations are
// stored; once at the start, before the records of a former run are settled.
void einrichten();

// The failure notice's messages while it is shown.
QStringList fehlerTexte();
// Forgets every watch and closes both notices (tests).
void zuruecksetzen();

} // namespace Druckhinweise

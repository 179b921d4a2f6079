/*
 * Defines the process-wide sign-in, station, table and key-colour state; zuruecksetzen returns
 * every one to empty, zero or false.
 */
#include "common/Programmzustand.h"

namespace Programmzustand {

QString AngemeldeterKellner;
qint64 AngemeldeterKellnerID = 0;
QString AktuelleStation;
QString AktuellerTisch;
bool TastenFarbeAbgehoben = false;

void zuruecksetzen()
{
    AngemeldeterKellner.clear();
    AngemeldeterKellnerID = 0;
    AktuelleStation.clear();
    AktuellerTisch.clear();
    TastenFarbeAbgehoben = false;
}

} // namespace Programmzustand

#include "common/Programmzustand.h"

namespace Programmzustand {

QString AngemeldeterKellner;
QString AktuelleStation;
QString AktuellerTisch;
bool TastenFarbeAbgehoben = false;

void zuruecksetzen()
{
    AngemeldeterKellner.clear();
    AktuelleStation.clear();
    AktuellerTisch.clear();
    TastenFarbeAbgehoben = false;
}

} // namespace Programmzustand

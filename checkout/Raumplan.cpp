#include "checkout/Raumplan.h"

#include "common/Programmzustand.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"

#include <QPushButton>

namespace Raumplan {

void bestellgitterZeigen()
{
    if (!frmTisch::geladen())
        return;
    QString art = frmTisch::instanz()->cmdTisch->text();
    art.remove(QLatin1Char('&'));
    mdlDatenbanken::TischAnzeigen(Programmzustand::AktuellerTisch, art);
}

void zurueck()
{
    // Outside the running program (tests) there is no order screen to leave.
    if (frmTastenMenu1::geladen())
        frmTastenMenu1::ZurueckZumRaumplan(false);
}

} // namespace Raumplan

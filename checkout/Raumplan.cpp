#include "Raumplan.h"

#include "Bildfeld.h"
#include "MDIHauptmenu.h"
#include "Programmzustand.h"
#include "frmLink.h"
#include "frmRaum.h"
#include "frmSchnellwahltaste.h"
#include "frmTastenMenu1.h"
#include "frmTastenMenu2.h"
#include "frmTisch.h"
#include "frmkarteAuswahl.h"
#include "mdlDatenbanken.h"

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

// Minimal stand-in for the order screen's ZurueckZumRaumplan (without the sign-in step) until
// that routine exists; the lead replaces the body by a call to it.
void zurueck()
{
    if (frmTisch::geladen())
        frmTisch::instanz()->hide();
    if (frmTastenMenu1::geladen())
        frmTastenMenu1::instanz()->hide();
    if (frmSchnellwahltaste::geladen())
        frmSchnellwahltaste::instanz()->hide();
    if (frmkarteAuswahl::geladen())
        frmkarteAuswahl::instanz()->hide();
    if (frmTastenMenu2::geladen())
        frmTastenMenu2::instanz()->hide();
    if (frmLink::geladen())
        frmLink::instanz()->show();
    if (MDIHauptmenu *m = MDIHauptmenu::instanz())
        if (m->imgMenu)
            m->imgMenu->show();
    if (frmRaum::geladen()) {
        frmRaum::instanz()->show();
        frmRaum::instanz()->Form_Activate();
    }
}

} // namespace Raumplan

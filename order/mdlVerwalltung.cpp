/*
 * Lays frmkarteAuswahl exactly over the key panel and splits its inside between the group tree and
 * the article list.
 */
#include "order/mdlVerwalltung.h"

#include "common/Lage.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmSchnellwahltaste.h"

#include <QFrame>
#include <QTreeWidget>

using namespace Lage;

namespace mdlVerwalltung {

void KarteAuswahlPositionieren()
{
    frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
    frmkarteAuswahl *ka = frmkarteAuswahl::instanz();
    setzen(ka, links(panel), oben(panel), breite(panel), hoehe(panel));
    setzen(ka->shpkarteAuswahl, 0, 0, breite(ka), hoehe(ka));
    // The margin u is a 26th of the picker's height (520 gives 20); the tree gets a third of the
    // inner width.
    const double u = hoehe(ka) / 26;
    setzen(ka->TreeViewWarengruppe, u, u, innenBreite(ka) / 3, innenHoehe(ka) - 2 * u);
    QWidget *baum = ka->TreeViewWarengruppe;
    // The list starts at the tree's right edge with the same top and height, and takes the
    // remaining inner width less two margins.
    setzen(ka->ListViewArtikelgruppe, links(baum) + breite(baum), oben(baum), innenBreite(ka) - breite(baum) - 2 * u,
           hoehe(baum));
}

} // namespace mdlVerwalltung

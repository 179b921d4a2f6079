/*
 * Stretches the stations pane and the menu pane over the room plan form's full rectangle and
 * places their child controls inside it. Each function reads the room plan's size at call time, so
 * calling it again follows a resized room plan.
 */
#include "menuadmin/mdlVerwalltung.h"

#include "common/Bildfeld.h"
#include "common/Lage.h"
#include "common/SSTab.h"
#include "menuadmin/frmSpeisekarte.h"
#include "menuadmin/frmStationen.h"
#include "order/frmRaum.h"

#include <QFrame>
#include <QTreeWidget>

using namespace Lage;

namespace mdlVerwalltung {

void StationenPositionieren()
{
    frmRaum *raum = frmRaum::instanz();
    frmStationen *st = frmStationen::instanz();
    setzen(st, 0, 0, breite(raum), hoehe(raum));
    setzen(st->SSTabStationen, 0, 0, breite(raum), hoehe(raum));
    // The first tab is selected before the list view is placed below the tab strip.
    st->SSTabStationen->setTab(0);
    const double t = st->SSTabStationen->TabHeightTwips();
    // The list starts under the strip and loses its height: with a strip height of 300 the list
    // begins at 300 and is 300 shorter than the tab control.
    setzen(st->ListViewStationen, 0, t, breite(st->SSTabStationen), hoehe(st->SSTabStationen) - t);
    // The picture box takes the room plan's own image rectangle, and the image inside fills it
    // from its origin.
    setzen(st->picLokal, links(raum->imgLokal), oben(raum->imgLokal), breite(raum->imgLokal), hoehe(raum->imgLokal));
    setzen(st->imgLokal, 0, 0, breite(st->picLokal), hoehe(st->picLokal));
}

void SpeisekartePositionieren()
{
    frmRaum *raum = frmRaum::instanz();
    frmSpeisekarte *sk = frmSpeisekarte::instanz();
    setzen(sk, 0, 0, breite(raum), hoehe(raum));
    setzen(sk->TreeViewWarengruppe, 0, 0, innenBreite(sk) / 3, innenHoehe(sk));
    QWidget *baum = sk->TreeViewWarengruppe;
    // The list starts at the tree's right edge and takes the rest of the inner width: an inner
    // width of 900 gives a tree 300 wide and a list 600 wide from x 300.
    setzen(sk->ListViewArtikelgruppe, links(baum) + breite(baum), 0, innenBreite(sk) - breite(baum), innenHoehe(sk));
}

} // namespace mdlVerwalltung

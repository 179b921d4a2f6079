/*
 * Places the panes opened after start-up by copying rectangles from panes already laid out:
 * frmStationen and frmSpeisekarte take frmRaum's width and height at the origin, and
 * frmkarteAuswahl takes frmSchnellwahltaste's whole rectangle. Each then splits its own area among
 * its controls.
 */
#include "mdlVerwalltung.h"

#include "Bildfeld.h"
#include "Lage.h"
#include "SSTab.h"
#include "frmRaum.h"
#include "frmSchnellwahltaste.h"
#include "frmSpeisekarte.h"
#include "frmStationen.h"
#include "frmkarteAuswahl.h"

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
    // The first page is chosen, then the list is set below the tab header height t and fills the
    // rest of the tab control.
    st->SSTabStationen->setTab(0);
    const double t = st->SSTabStationen->TabHeightTwips();
    setzen(st->ListViewStationen, 0, t, breite(st->SSTabStationen), hoehe(st->SSTabStationen) - t);
    setzen(st->picLokal, links(raum->imgLokal), oben(raum->imgLokal), breite(raum->imgLokal), hoehe(raum->imgLokal));
    setzen(st->imgLokal, 0, 0, breite(st->picLokal), hoehe(st->picLokal));
}

void SpeisekartePositionieren()
{
    frmRaum *raum = frmRaum::instanz();
    frmSpeisekarte *sk = frmSpeisekarte::instanz();
    setzen(sk, 0, 0, breite(raum), hoehe(raum));
    // The tree takes a third of the inner width and the list the rest to its right: an inner width
    // of 900 gives 300 and 600.
    setzen(sk->TreeViewWarengruppe, 0, 0, innenBreite(sk) / 3, innenHoehe(sk));
    QWidget *baum = sk->TreeViewWarengruppe;
    setzen(sk->ListViewArtikelgruppe, links(baum) + breite(baum), 0, innenBreite(sk) - breite(baum), innenHoehe(sk));
}

void KarteAuswahlPositionieren()
{
    frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
    frmkarteAuswahl *ka = frmkarteAuswahl::instanz();
    setzen(ka, links(panel), oben(panel), breite(panel), hoehe(panel));
    setzen(ka->shpkarteAuswahl, 0, 0, breite(ka), hoehe(ka));
    // u, a 26th of the height, is the margin: a height of 2600 gives u = 100, the tree inset 100
    // at top, left and bottom, and the list ending 100 short of the inner right edge.
    const double u = hoehe(ka) / 26;
    setzen(ka->TreeViewWarengruppe, u, u, innenBreite(ka) / 3, innenHoehe(ka) - 2 * u);
    QWidget *baum = ka->TreeViewWarengruppe;
    setzen(ka->ListViewArtikelgruppe, links(baum) + breite(baum), oben(baum), innenBreite(ka) - breite(baum) - 2 * u,
           hoehe(baum));
}

} // namespace mdlVerwalltung

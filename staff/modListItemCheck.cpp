/*
 * Tells whether a point lands on a row's picture spot: the shared hit test must report a row hit
 * in the picture area.
 */
#include "staff/modListItemCheck.h"

#include "staff/modListItemHitTest.h"

namespace modListItemCheck {

bool ItemCheckClicked(QTreeWidget *liste, double x, double y, QTreeWidgetItem *&zeile)
{
    using namespace modListItemHitTest;
    int zelle = 0;
    int bereich = Unbestimmt;
    return ListItemHitTest(liste, x, y, zeile, zelle, bereich) == Zeile && bereich == Bild;
}

} // namespace modListItemCheck

/*
 * Finds and flips the two-state picture cells of a list. SubItemCheckClicked runs the shared hit
 * test and passes a hit on any cell that has a picture key to the staff page's station-cell rule.
 * The GetListSubItem overloads turn a cell, a row with a number, or a list row counted from 1 into
 * a checked cell, and SubItemCheckToggle flips the key's leading state character.
 */
#include "staff/modListSubItemCheck.h"

#include "staff/frmKellner.h"
#include "staff/modListItemHitTest.h"

#include <QTreeWidget>

namespace modListSubItemCheck {

bool SubItemCheckClicked(QTreeWidget *liste, double x, double y, ListSubItem &zelle, QTreeWidgetItem *&zeile)
{
    using namespace modListItemHitTest;
    int nummer = 0;
    int bereich = Unbestimmt;
    const int treffer = ListItemHitTest(liste, x, y, zeile, nummer, bereich);
    // zelle is filled even when false is returned, so the caller still learns which cell was hit.
    zelle = {zeile, nummer};
    // The whole cell is the switch, its words and free room too: the picture alone is smaller
    // than a finger.
    if (treffer != Zelle || !zeile || zeile->data(nummer, BildSchluesselRolle).toString().isEmpty())
        return false;
    return frmKellner::instanz()->StationszelleKlick(zelle);
}

std::optional<ListSubItem> GetListSubItem(const ListSubItem &zelle)
{
    return GetListSubItem(zelle.zeile, zelle.nummer);
}

std::optional<ListSubItem> GetListSubItem(QTreeWidgetItem *zeile, int nummer)
{
    // Column 0 is no cell: valid numbers run from 1 to one less than the row's column count.
    if (!zeile || nummer < 1 || nummer >= zeile->columnCount())
        return std::nullopt;
    return ListSubItem{zeile, nummer};
}

std::optional<ListSubItem> GetListSubItem(QTreeWidget *liste, int zeile, int nummer)
{
    if (!liste || zeile < 1 || zeile > liste->topLevelItemCount())
        return std::nullopt;
    return GetListSubItem(liste->topLevelItem(zeile - 1), nummer);
}

std::optional<bool> SubItemCheckToggle(const std::optional<ListSubItem> &zelle)
{
    if (!zelle)
        return std::nullopt;
    QTreeWidgetItem *z = zelle->zeile;
    const QString schluessel = z->data(zelle->nummer, modListItemHitTest::BildSchluesselRolle).toString();
    // Any key not starting with '1', the empty one included, counts as off and turns on: "0A"
    // becomes "1A", "" becomes "1".
    const bool neu = !schluessel.startsWith(QLatin1Char('1'));
    z->setData(zelle->nummer, modListItemHitTest::BildSchluesselRolle,
               QString(neu ? QLatin1Char('1') : QLatin1Char('0')) + schluessel.mid(1));
    return neu;
}

} // namespace modListSubItemCheck

#pragma once

class Datensatz;
class QTreeWidget;
class QTreeWidgetItem;

// The product-group tree with its dish list, as the menu page, the article lookup and the
// menu-tree picker show it.
namespace Gruppenbaum {

enum class Reihenfolge {
    NachName, // groups by name (ties in table order)
    Tabelle   // groups in table order
};

// The roots "Getränke" (key "G") and "Speise" (key "S") and one node per product group: under
// "Getränke" exactly when its main group is spelt "Getränke", else under "Speise". Each group
// node carries its row's ID in GruppenID. A database error is shown; the nodes added stay.
void fuellen(QTreeWidget *baum, Reihenfolge reihenfolge);
inline constexpr int GruppenID = 0x0101; // Qt::UserRole + 1

// Every node back to the list colours, undoing the mark the tree left when it lost the focus.
void markeLoeschen(QTreeWidget *baum);

// One dish row of a result with PLU, Gericht and EPREIS: the price with "####.00", a text that
// is no amount as stored; an empty field stays empty.
QTreeWidgetItem *gerichtZeile(QTreeWidget *liste, const Datensatz &rs, int zeile);

} // namespace Gruppenbaum

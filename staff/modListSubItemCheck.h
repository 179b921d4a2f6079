#pragma once

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// Cells with two-state pictures: the picture key starts with the state ("0" off, "1" on), the
// rest names the picture family ("0A", "1A").
namespace modListSubItemCheck {

// A cell: its row and its number from 1 (the list's second column is cell 1).
struct ListSubItem {
    QTreeWidgetItem *zeile = nullptr;
    int nummer = 0;
};

// True when the point (twips of the list's viewport) lies in a cell with a picture and the staff
// page's station-cell rule changed that cell; zelle and zeile are the cell and row hit.
bool SubItemCheckClicked(QTreeWidget *liste, double x, double y, ListSubItem &zelle, QTreeWidgetItem *&zeile);

// The cell given, or cell `nummer` of a row, or of row `zeile` (from 1) of a list.
std::optional<ListSubItem> GetListSubItem(const ListSubItem &zelle);
std::optional<ListSubItem> GetListSubItem(QTreeWidgetItem *zeile, int nummer);
std::optional<ListSubItem> GetListSubItem(QTreeWidget *liste, int zeile, int nummer);

// Flips the cell's picture key and answers the new state (true: on). No cell: the invalid
// argument (error 380) is answered with an empty value and nothing changes.
std::optional<bool> SubItemCheckToggle(const std::optional<ListSubItem> &zelle);

} // namespace modListSubItemCheck

#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace modListItemCheck {

// True when the point (twips of the list's viewport) lies on the picture spot of a row's first
// column; zeile is the row under the point.
bool ItemCheckClicked(QTreeWidget *liste, double x, double y, QTreeWidgetItem *&zeile);

} // namespace modListItemCheck

#pragma once

class QTreeWidget;
class QTreeWidgetItem;

// What lies under a point of a list in report view (rows with check boxes, cells with pictures).
namespace modListItemHitTest {

// Hit result.
enum Treffer { Nichts = 0, Zeile = 1, Zelle = 2 };
// Hit area.
enum Bereich { Unbestimmt = 0, Text = 1, Bild = 2, Kontrollkaestchen = 3, NebenZeile = 4 };

// The point (x, y) is in twips of the list's viewport, as its mouse events deliver it. Answers
// the hit result; zeile is the row under the point (or null), zelle the cell's number from 1
// (column 2 of the list is cell 1; 0 for none), bereich the hit area. With auswaehlen the row
// becomes the list's selected row.
int ListItemHitTest(QTreeWidget *liste, double x, double y, QTreeWidgetItem *&zeile, int &zelle, int &bereich,
                    bool auswaehlen = false);

// The picture key of a cell (column from 1 = the list's second column); empty for none.
inline constexpr int BildSchluesselRolle = 0x0100 + 7; // Qt::UserRole + 7

} // namespace modListItemHitTest

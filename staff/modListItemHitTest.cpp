/*
 * Turns a point given in twips into the row, cell number and area of a QTreeWidget under it. The
 * point is converted to pixels and the view is asked for the index there. For a hit inside a cell,
 * the delegate's style option is rebuilt so the style reports where the check box, picture and
 * text lie. A point beside the columns falls back to the first visible top-level row whose height
 * spans it.
 */
#include "staff/modListItemHitTest.h"

#include "common/Masse.h"

#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace modListItemHitTest {
namespace {

// The delegate's own option set-up, so the spots are those the list draws.
struct OptionLeser : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

enum Stelle { Sonst = 0, AufBild = 2, AufText = 4, AufKaestchen = 8 };

// Pixel point p is tested against the check box first, then the picture, then the text, so where
// spots overlap the earlier one wins.
int stelle(QTreeWidget *liste, const QModelIndex &index, const QPoint &p)
{
    QStyleOptionViewItem opt;
    opt.initFrom(liste->viewport());
    opt.widget = liste;
    // Without a valid icon size on the list, 16 by 16 is used so the picture spot still has a
    // size.
    opt.decorationSize = liste->iconSize().isValid() ? liste->iconSize() : QSize(16, 16);
    opt.rect = liste->visualRect(index);
    // As the view lays its cells out: a row grown for a long name has its picture and words in
    // its middle.
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.decorationAlignment = Qt::AlignCenter;
    OptionLeser leser;
    // Fills features, icon and text from the index's data as the delegate would; without this
    // HasDecoration and HasCheckIndicator stay unset and only the text test could hit.
    leser.initStyleOption(&opt, index);
    QStyle *s = liste->style();
    if ((opt.features & QStyleOptionViewItem::HasCheckIndicator)
        && s->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, liste).contains(p))
        return AufKaestchen;
    if ((opt.features & QStyleOptionViewItem::HasDecoration)
        && s->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, liste).contains(p))
        return AufBild;
    if (s->subElementRect(QStyle::SE_ItemViewItemText, &opt, liste).contains(p))
        return AufText;
    return Sonst;
}

} // namespace

int ListItemHitTest(QTreeWidget *liste, double x, double y, QTreeWidgetItem *&zeile, int &zelle, int &bereich,
                    bool auswaehlen)
{
    // Outputs are reset first, so every early return leaves no row, cell 0 and Unbestimmt.
    zeile = nullptr;
    zelle = 0;
    bereich = Unbestimmt;
    if (!liste || liste->topLevelItemCount() == 0)
        return Nichts;

    const QPoint p(Masse::px(x), Masse::px(y));
    const QModelIndex index = liste->indexAt(p);
    int spalte = 0;
    int art = Sonst;
    if (index.isValid()) {
        // The row is always the column-0 item, whichever column holds the point.
        zeile = liste->itemFromIndex(index.siblingAtColumn(0));
        spalte = index.column();
        art = stelle(liste, index, p);
    } else {
        // Beside the columns: the first row from the top whose height spans the point.
        QRect grenzen;
        for (int i = 0; i < liste->topLevelItemCount() && !zeile; ++i) {
            QTreeWidgetItem *z = liste->topLevelItem(i);
            const QRect r = liste->visualItemRect(z);
            if (!z->isHidden() && r.isValid() && r.top() <= p.y() && p.y() <= r.bottom()) {
                zeile = z;
                grenzen = r;
            }
        }
        if (!zeile)
            return Nichts;
        // In this branch art stays Sonst, so this area is final: left or right of the row's
        // rectangle gives NebenZeile, anything else Text.
        bereich = (p.x() < grenzen.left() || p.x() > grenzen.right()) ? NebenZeile : Text;
    }

    int antwort = Zeile;
    // Column 0 stays a row hit with cell 0; column 2 gives cell 2 and Zelle.
    if (spalte >= 1) {
        zelle = spalte;
        antwort = Zelle;
    }
    // A picture hit in column 0 always counts as Bild; in a cell only when the cell has a picture
    // key, otherwise it counts as Text.
    if (art == AufBild)
        bereich = (zelle == 0 || !zeile->data(zelle, BildSchluesselRolle).toString().isEmpty()) ? Bild : Text;
    else if (art == AufText)
        bereich = Text;
    else if (art == AufKaestchen)
        bereich = Kontrollkaestchen;

    if (auswaehlen)
        liste->setCurrentItem(zeile);
    return antwort;
}

} // namespace modListItemHitTest

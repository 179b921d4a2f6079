/*
 * Builds the menu picker: a tree of product groups and a three-column list of the dishes in the
 * chosen group. einrichten positions the form and then fills the tree from Gruppenbaum. Clicking a
 * group reloads the list from the Artikelgruppe table by the group's caption. Double-clicking a
 * dish writes its PLU into the keypad's order line and books it through
 * frmTastenMenu2::DatenFinden, the same path a typed PLU takes. While a table is being sent, the
 * double-click is ignored and logged under "Speisekarte".
 */
#include "order/frmkarteAuswahl.h"
#include "order/mdlDatenbanken.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Gruppenbaum.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"
#include "order/frmTastenMenu2.h"
#include "order/mdlVerwalltung.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {
}

void frmkarteAuswahl::einrichten()
{
    mdlVerwalltung::KarteAuswahlPositionieren();
    Warengruppe();
}

frmkarteAuswahl::frmkarteAuswahl(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmkarteAuswahl"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpkarteAuswahl = rahmen(this, QStringLiteral("shpkarteAuswahl"));
    shpkarteAuswahl->setGeometry(rect());

    TreeViewWarengruppe = neu<QTreeWidget>(this, QStringLiteral("TreeViewWarengruppe"));
    TreeViewWarengruppe->setHeaderHidden(true);
    schrift(TreeViewWarengruppe, QStringLiteral("Tahoma"), 10.5, true);
    // A long group name wraps in its row, whole.
    Steuerelemente::umbrechen(TreeViewWarengruppe);

    ListViewArtikelgruppe = neu<QTreeWidget>(this, QStringLiteral("ListViewArtikelgruppe"));
    ListViewArtikelgruppe->setRootIsDecorated(false);
    schrift(ListViewArtikelgruppe, QStringLiteral("Tahoma"), 12);

    // Captions are never edited in place.
    TreeViewWarengruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewArtikelgruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewArtikelgruppe->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewArtikelgruppe->setAllColumnsShowFocus(true);
    // A long dish name wraps in its row, whole.
    Steuerelemente::umbrechen(ListViewArtikelgruppe);
    // No columns, so no headers, until a group is chosen; the price column keeps its width.
    ListViewArtikelgruppe->setHeaderHidden(true);
    ListViewArtikelgruppe->header()->setStretchLastSection(false);
    gitterlinien(ListViewArtikelgruppe);
    TreeViewWarengruppe->installEventFilter(this);

    // The tree's mark is cleared before the reload. The group is passed by its caption in column
    // 0, and Artikelgruppe matches that caption against the WG column.
    connect(TreeViewWarengruppe, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *knoten) {
        Gruppenbaum::markeLoeschen(TreeViewWarengruppe);
        if (knoten)
            Artikelgruppe(knoten->text(0));
    });
    // The PLU replaces whatever was typed, including a quantity prefix such as "3x". ZeileTeilen
    // then finds no 'x' and books a quantity of 1.
    connect(ListViewArtikelgruppe, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *zeile) {
        if (!zeile || mdlDatenbanken::Buchungssperre::ignoriert("Speisekarte"))
            return;
        frmTastenMenu2 *tasten = frmTastenMenu2::instanz();
        tasten->txtPLU->setText(zeile->text(0));
        tasten->DatenFinden();
    });
}

bool frmkarteAuswahl::eventFilter(QObject *o, QEvent *e)
{
    // Losing the focus, the chosen group keeps its mark until the next click in the tree.
    if (o == TreeViewWarengruppe && e->type() == QEvent::FocusOut)
        if (QTreeWidgetItem *k = TreeViewWarengruppe->currentItem())
            k->setBackground(0, Farben::ole(0x8000000D));
    return QWidget::eventFilter(o, e);
}

void frmkarteAuswahl::Warengruppe()
{
    Gruppenbaum::fuellen(TreeViewWarengruppe, Gruppenbaum::Reihenfolge::Tabelle);
}

void frmkarteAuswahl::Artikelgruppe(const QString &VarWG)
{
    // The list is cleared and given its three headed columns on every call, so a group with no
    // dishes still shows the headers. The price header is right-aligned to match the price cells.
    QTreeWidget *l = ListViewArtikelgruppe;
    l->clear();
    // The width is read before the columns change. For a width of 600, the shares passed below are
    // 75 for the PLU, 300 for the name and 100 for the price.
    const int w = l->width();
    l->setColumnCount(3);
    l->setHeaderHidden(false);
    l->setHeaderLabels({QStringLiteral("PLU"), QStringLiteral("Gericht"), QStringLiteral("E-Preis")});
    l->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    try {
        // Dishes come in table order (rowid), matched by group name under the NAMEN collation.
        // Each row is added by Gruppenbaum::gerichtZeile, and its price cell is right-aligned.
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT WG, PLU, Gericht, EPREIS FROM Artikelgruppe WHERE WG = ? COLLATE NAMEN ORDER BY rowid"), {VarWG});
        for (int i = 0; i < rs.anzahl(); ++i)
            Gruppenbaum::gerichtZeile(l, rs, i)->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    } catch (const Laufzeitfehler &f) {
        // After a failed query the message is shown, and the columns are still fitted below.
        FehlerZeigen(f);
    }
    // Eight-digit PLUs and large prices stand whole; the name gives way and wraps.
    Steuerelemente::spaltenEinpassen(l, l->header(), {1}, {{0, w / 8}, {1, w / 2}, {2, w / 6}});
}

/*
 * Builds the menu administration pane and routes its clicks. The left tree holds product groups
 * under their main groups and is filled through Gruppenbaum; a left click on a node loads that
 * group's dishes from the Artikelgruppe table into the right list. Right clicks are caught by the
 * event filter and open one of two pop-up menus, whose actions open frmGericht or frmWarengruppe
 * as modal dialogs. Every action reads the tree's current item, so Warengruppe clears it after
 * each rebuild and gruppeWaehlen sets it again. einrichten runs once after construction to
 * position the pane and fill the tree.
 */
#include "menuadmin/frmSpeisekarte.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Gruppenbaum.h"
#include "common/Hauptfenster.h"
#include "common/Meldung.h"
#include "common/modMenuColor.h"
#include "common/Steuerelemente.h"
#include "menuadmin/frmGericht.h"
#include "menuadmin/frmWarengruppe.h"
#include "menuadmin/mdlVerwalltung.h"

#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Steuerelemente;

void frmSpeisekarte::einrichten()
{
    mdlVerwalltung::SpeisekartePositionieren();
    Warengruppe();
}

frmSpeisekarte::frmSpeisekarte(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmSpeisekarte"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    // A fixed starting geometry only; einrichten then positions the pane over the work area
    // through SpeisekartePositionieren.
    setGeometry(0, 0, 600, 450);

    TreeViewWarengruppe = neu<QTreeWidget>(this, QStringLiteral("TreeViewWarengruppe"));
    TreeViewWarengruppe->setHeaderHidden(true);
    schrift(TreeViewWarengruppe, QStringLiteral("Arial"), 9.75, true);
    // A long group name wraps in its row, whole.
    Steuerelemente::umbrechen(TreeViewWarengruppe);
    ListViewArtikelgruppe = neu<QTreeWidget>(this, QStringLiteral("ListViewArtikelgruppe"));
    ListViewArtikelgruppe->setRootIsDecorated(false);
    ListViewArtikelgruppe->setHeaderHidden(true); // no columns before the first fill
    // Artikelgruppe sets the three columns and shows the header on its first fill.
    ListViewArtikelgruppe->setColumnCount(0);
    ListViewArtikelgruppe->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A long dish name wraps in its row, whole.
    Steuerelemente::umbrechen(ListViewArtikelgruppe);
    ListViewArtikelgruppe->setAllColumnsShowFocus(true);
    schrift(ListViewArtikelgruppe, QStringLiteral("Arial"), 9.75);
    // Names change only through the dialogs.
    TreeViewWarengruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewArtikelgruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);

    mnuGericht = new QMenu(QStringLiteral("Gericht"), this);
    mnuGericht->setObjectName(QStringLiteral("mnuGericht"));
    mnuNeuesGericht = mnuGericht->addAction(QStringLiteral("Neues Gericht"));
    mnuNeuesGericht->setObjectName(QStringLiteral("mnuNeuesGericht"));
    mnuGerichtBearbeiten = mnuGericht->addAction(QStringLiteral("Bearbeiten"));
    mnuGerichtBearbeiten->setObjectName(QStringLiteral("mnuGerichtBearbeiten"));
    mnuLinie1 = mnuGericht->addSeparator();
    mnuLinie1->setObjectName(QStringLiteral("mnuLinie1"));
    mnuGerichtLoeschen = mnuGericht->addAction(QStringLiteral("Löschen"));
    mnuGerichtLoeschen->setObjectName(QStringLiteral("mnuGerichtLoeschen"));

    mnuWarengruppen = new QMenu(QStringLiteral("Warengruppen"), this);
    mnuWarengruppen->setObjectName(QStringLiteral("mnuWarengruppen"));
    mnuNeueWarengruppe = mnuWarengruppen->addAction(QStringLiteral("Neue Warengruppe"));
    mnuNeueWarengruppe->setObjectName(QStringLiteral("mnuNeueWarengruppe"));
    mnuWGBearbeiten = mnuWarengruppen->addAction(QStringLiteral("Bearbeiten"));
    mnuWGBearbeiten->setObjectName(QStringLiteral("mnuWGBearbeiten"));
    mnuLinie3 = mnuWarengruppen->addSeparator();
    mnuLinie3->setObjectName(QStringLiteral("mnuLinie3"));
    mnuWGLoeschen = mnuWarengruppen->addAction(QStringLiteral("Warengruppe Löschen"));
    mnuWGLoeschen->setObjectName(QStringLiteral("mnuWGLoeschen"));

    connect(mnuNeuesGericht, &QAction::triggered, this, &frmSpeisekarte::mnuNeuesGericht_Click);
    connect(mnuGerichtBearbeiten, &QAction::triggered, this, &frmSpeisekarte::mnuGerichtBearbeiten_Click);
    connect(mnuGerichtLoeschen, &QAction::triggered, this, &frmSpeisekarte::mnuGerichtLoeschen_Click);
    connect(mnuNeueWarengruppe, &QAction::triggered, this, &frmSpeisekarte::mnuNeueWarengruppe_Click);
    connect(mnuWGBearbeiten, &QAction::triggered, this, &frmSpeisekarte::mnuWGBearbeiten_Click);
    connect(mnuWGLoeschen, &QAction::triggered, this, &frmSpeisekarte::mnuWGLoeschen_Click);

    // The tree itself is filtered for FocusOut, while its viewport and the list's viewport are
    // filtered for mouse buttons, because Qt delivers mouse events of a scroll area to its
    // viewport, not to the view.
    TreeViewWarengruppe->installEventFilter(this);
    TreeViewWarengruppe->viewport()->installEventFilter(this);
    ListViewArtikelgruppe->viewport()->installEventFilter(this);
    // itemClicked fires only for a real click on an item; setCurrentItem in code does not emit it,
    // so only a user's click reloads the dish list.
    connect(TreeViewWarengruppe, &QTreeWidget::itemClicked, this, &frmSpeisekarte::TreeViewWarengruppe_NodeClick);
    connect(ListViewArtikelgruppe, &QTreeWidget::itemDoubleClicked, this,
            &frmSpeisekarte::ListViewArtikelgruppe_DblClick);
}

QTreeWidgetItem *frmSpeisekarte::gewaehlterKnoten() const
{
    // After Warengruppe this is null until the user clicks a node or gruppeWaehlen picks one,
    // which is why the menu actions check it first.
    return TreeViewWarengruppe->currentItem();
}

QString frmSpeisekarte::gewaehlteWarengruppe() const
{
    const QTreeWidgetItem *k = gewaehlterKnoten();
    return k ? k->text(0) : QString();
}

QVariant frmSpeisekarte::gewaehlteGruppenID() const
{
    const QTreeWidgetItem *k = gewaehlterKnoten();
    return k ? k->data(0, Gruppenbaum::GruppenID) : QVariant();
}

QString frmSpeisekarte::gewaehltePLU() const
{
    const QTreeWidgetItem *z = ListViewArtikelgruppe->currentItem();
    return z ? z->text(0) : QString();
}

void frmSpeisekarte::Warengruppe()
{
    // The selection is cleared after the fill, so any current item the rebuild leaves does not
    // survive it; actions that need a node then refuse until one is clicked.
    Gruppenbaum::fuellen(TreeViewWarengruppe, Gruppenbaum::Reihenfolge::NachName);
    keinKnotenGewaehlt();
}

void frmSpeisekarte::keinKnotenGewaehlt()
{
    // The view's own current index, set to none: otherwise the tree makes its first root the
    // current node as soon as it gets the focus, and a new dish would land under it unasked.
    TreeViewWarengruppe->setCurrentIndex(QModelIndex());
    TreeViewWarengruppe->clearSelection();
}

void frmSpeisekarte::gruppeWaehlen(const QVariant &id)
{
    // Walks every node depth-first and stops at the first match; when no node matches, the tree
    // stays as it is.
    for (QTreeWidgetItemIterator it(TreeViewWarengruppe); *it; ++it) {
        QTreeWidgetItem *k = *it;
        // Only child nodes are compared, so a root never matches. Both IDs are compared as
        // integers: an id of 12 matches the group whose GruppenID converts to 12.
        if (!k->parent() || k->data(0, Gruppenbaum::GruppenID).toLongLong() != id.toLongLong())
            continue;
        k->parent()->setExpanded(true);
        Gruppenbaum::markeLoeschen(TreeViewWarengruppe);
        // This does not emit itemClicked, so the dish list is not reloaded here; the caller loads
        // it itself.
        TreeViewWarengruppe->setCurrentItem(k);
        TreeViewWarengruppe->scrollToItem(k);
        return;
    }
}

void frmSpeisekarte::Artikelgruppe(const QString &VarWG)
{
    QTreeWidget *l = ListViewArtikelgruppe;
    try {
        // COLLATE NAMEN matches the group name in any letter case, and the rows come sorted by
        // PLU. A failed query throws before anything is touched, so the list and menu states stay
        // as they were.
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT WG, PLU, Gericht, EPREIS FROM Artikelgruppe WHERE WG = ? COLLATE NAMEN ORDER BY PLU"), {VarWG});
        // Edit and delete are offered only when the group has dishes; the double click checks the
        // same flag.
        mnuGerichtBearbeiten->setEnabled(!rs.leer());
        mnuGerichtLoeschen->setEnabled(!rs.leer());
        l->clear();
        l->setColumnCount(3);
        l->setHeaderLabels({QStringLiteral("PLU"), QStringLiteral("Gericht"), QStringLiteral("EPREIS")});
        l->setHeaderHidden(false);
        // The three columns share the viewport width 15/65/20. For example, a 400-pixel viewport
        // gives widths of 60, 260 and 80.
        const int w = l->viewport()->width(); // no horizontal scroll bar for the three shares
        l->setColumnWidth(0, int(w * 0.15));
        l->setColumnWidth(1, int(w * 0.65));
        l->setColumnWidth(2, int(w * 0.2));
        // gerichtZeile adds one row per record, in the query's PLU order.
        for (int z = 0; z < rs.anzahl(); ++z)
            Gruppenbaum::gerichtZeile(l, rs, z);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmSpeisekarte::TreeViewWarengruppe_NodeClick(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    Gruppenbaum::markeLoeschen(TreeViewWarengruppe);
    // The list is loaded by the node's text, so a clicked main group lists the dishes filed
    // directly under its name.
    Artikelgruppe(knoten->text(0));
}

void frmSpeisekarte::ListViewArtikelgruppe_DblClick()
{
    // A double click acts only while the edit action is enabled and the list has rows.
    if (!mnuGerichtBearbeiten->isEnabled() || ListViewArtikelgruppe->topLevelItemCount() == 0)
        return;
    mnuGerichtBearbeiten_Click();
}

void frmSpeisekarte::gruppenmenuFreigeben(bool knotenUnterMaus)
{
    const QTreeWidgetItem *k = gewaehlterKnoten();
    // Reads the current node, not the node under the pointer, since a right click leaves the
    // selection unchanged. The group actions are enabled only when the pointer is on a node and
    // the current node has no children, so a main group with groups under it can be neither edited
    // nor deleted.
    const bool frei = knotenUnterMaus && !(k && k->childCount() > 0);
    mnuWGBearbeiten->setEnabled(frei);
    mnuWGLoeschen->setEnabled(frei);
}

bool frmSpeisekarte::eventFilter(QObject *o, QEvent *e)
{
    if (o == TreeViewWarengruppe && e->type() == QEvent::FocusOut) {
        // The selection stays visible while the list or a dialog is worked in.
        if (QTreeWidgetItem *k = gewaehlterKnoten())
            k->setBackground(0, Farben::ole(0x8000000D));
        // Returning false lets the tree still handle its own focus-out.
        return false;
    }
    const bool druck = e->type() == QEvent::MouseButtonPress;
    const bool loslassen = e->type() == QEvent::MouseButtonRelease;
    // Only presses, releases and double clicks are examined, and of these only the right button's;
    // all other events go on unchanged.
    if (!druck && !loslassen && e->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(o, e);
    auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() != Qt::RightButton)
        return QWidget::eventFilter(o, e);
    if (o == TreeViewWarengruppe->viewport()) {
        // A right click never changes the selection.
        if (druck) {
            Hauptfenster *haupt = Hauptfenster::instanz();
            modMenuColor::SetMenuColor(2, haupt, 0x80000016, 1, false);
            modMenuColor::SetMenuColor(1, haupt, 0xFF, 0, false);
            modMenuColor::SetMenuColor(3, haupt, 0xFFFF, 0, true);
        } else if (loslassen) {
            // position() is already in viewport coordinates, because the event was sent to the
            // viewport.
            gruppenmenuFreigeben(TreeViewWarengruppe->itemAt(m->position().toPoint()) != nullptr);
            mnuWarengruppen->popup(QCursor::pos());
        }
        // Swallowing all three right-button events is what keeps the tree's selection unchanged.
        return true;
    }
    if (o == ListViewArtikelgruppe->viewport()) {
        if (druck)
            mnuGericht->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmSpeisekarte::mnuNeuesGericht_Click()
{
    // The dialog takes the group name and printers from the current node, so a node has to be
    // chosen first.
    if (!gewaehlterKnoten()) {
        Meldung::hinweis(QStringLiteral("Bitte wählen Sie zuerst links die Warengruppe des neuen Gerichts aus."));
        return;
    }
    // A modal dialog on the stack: exec blocks until it closes, and it is destroyed when the
    // method returns.
    frmGericht d(window());
    d.txtWarengruppe->setText(gewaehlteWarengruppe());
    // For a main group the ID is null, and the dialog then looks the group up by the name set just
    // above.
    d.druckerDerGruppe(gewaehlteGruppenID());
    d.exec();
}

void frmSpeisekarte::mnuGerichtBearbeiten_Click()
{
    if (!ListViewArtikelgruppe->currentItem())
        return;
    frmGericht d(window());
    d.txtWarengruppe->setText(gewaehlteWarengruppe());
    // Switches the dialog into edit mode and fills it before exec shows it.
    d.ArtikelBearbeitenZeigen();
    d.exec();
}

void frmSpeisekarte::mnuGerichtLoeschen_Click()
{
    if (ListViewArtikelgruppe->currentItem()) {
        // The dialog is never shown; it is only used to run ArtikelLoeschen.
        frmGericht d(window());
        d.ArtikelLoeschen();
    }
    // The list is reloaded in every case, even when no row was current.
    Artikelgruppe(gewaehlteWarengruppe());
}

QString frmSpeisekarte::hauptgruppeWaehlen()
{
    QTreeWidgetItem *k = gewaehlterKnoten();
    if (!k)
        return QString();
    // Example: with main group "Getränke" current and group "Bier" under it, "Bier" becomes
    // current and "Getränke" is returned; with "Bier" current, its parent's name is returned.
    k->setExpanded(true);
    if (k->childCount() > 0) {
        // The selection only; the dish list stays as it is.
        const QSignalBlocker sperre(TreeViewWarengruppe);
        TreeViewWarengruppe->setCurrentItem(k->child(0));
    }
    const QTreeWidgetItem *wurzel = k->parent() ? k->parent() : k;
    return wurzel->text(0);
}

void frmSpeisekarte::mnuNeueWarengruppe_Click()
{
    if (!gewaehlterKnoten())
        return;
    frmWarengruppe d(window());
    d.txtHauptwarengruppen->setText(hauptgruppeWaehlen());
    d.exec();
}

void frmSpeisekarte::mnuWGBearbeiten_Click()
{
    if (!gewaehlterKnoten())
        return;
    frmWarengruppe d(window());
    d.txtHauptwarengruppen->setText(hauptgruppeWaehlen());
    d.WarengruppeBearbeitenZeigen();
    d.exec();
}

void frmSpeisekarte::mnuWGLoeschen_Click()
{
    if (!gewaehlterKnoten())
        return;
    QString name;
    {
        frmWarengruppe d(window());
        d.AllesLoeschen();
        name = d.txtWarengruppe->text();
    }
    Artikelgruppe(name);
    // The tree is rebuilt last, so afterwards no node is chosen.
    Warengruppe();
}

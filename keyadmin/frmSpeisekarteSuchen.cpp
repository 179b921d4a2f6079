/*
 * Implements a modal search over the menu, opened by an article key dialog: a dish is found
 * through the group tree or a search term, and its PLU and name are written back into that
 * dialog's fields. The constructor builds the widgets, Positionieren sizes everything from the
 * main window's client area, and Warengruppe fills the tree. AusgewaehltePLU holds the chosen PLU.
 * Every new fill, node click or search clears it, a click on a list row sets it, and Übernehmen
 * refuses to act while it is empty. An event filter colours the menu on a right press in the list
 * and marks the tree's current group when the tree loses the focus.
 */
#include "keyadmin/frmSpeisekarteSuchen.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Gruppenbaum.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/modMenuColor.h"
#include "common/Steuerelemente.h"
#include "keyadmin/frmArtikelgruppetaste.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace Steuerelemente;

frmSpeisekarteSuchen::frmSpeisekarteSuchen(frmArtikelgruppetaste *tastendialog)
    : QDialog(tastendialog, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                | Qt::WindowCloseButtonHint),
      m_tastendialog(tastendialog)
{
    setObjectName(QStringLiteral("frmSpeisekarteSuchen"));
    setWindowTitle(QStringLiteral("Speisekarte"));
    setModal(true);

    // Sizes here are provisional; Positionieren sets the final places after all widgets exist.
    FrameSuche = neu<QFrame>(this, QStringLiteral("FrameSuche"));
    FrameSuche->setFrameShape(QFrame::Box);
    lblSuchbegriff = neu<QLabel>(FrameSuche, QStringLiteral("lblSuchbegriff"));
    lblSuchbegriff->setText(QStringLiteral("Suchbegriff:"));
    lblSuchbegriff->adjustSize();
    txtSuchbegriff = neu<QLineEdit>(FrameSuche, QStringLiteral("txtSuchbegriff"));
    txtSuchbegriff->resize(txtSuchbegriff->width(), Masse::px(360));
    cmdSuchen = neu<QPushButton>(FrameSuche, QStringLiteral("cmdSuchen"));
    beschriften(cmdSuchen, QStringLiteral("Suchen"));
    cmdSuchen->resize(Masse::px(1300), Masse::px(500));

    FrameListe = neu<QFrame>(this, QStringLiteral("FrameListe"));
    FrameListe->setFrameShape(QFrame::Box);
    TreeViewWarengruppe = neu<QTreeWidget>(FrameListe, QStringLiteral("TreeViewWarengruppe"));
    TreeViewWarengruppe->setHeaderHidden(true);
    TreeViewWarengruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    schrift(TreeViewWarengruppe, QStringLiteral("Tahoma"), 9.75, true);
    ListViewArtikelgruppe = neu<QTreeWidget>(FrameListe, QStringLiteral("ListViewArtikelgruppe"));
    ListViewArtikelgruppe->setRootIsDecorated(false);
    ListViewArtikelgruppe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewArtikelgruppe->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewArtikelgruppe->setAllColumnsShowFocus(true);
    ListViewArtikelgruppe->setHeaderHidden(true); // no columns until the first fill
    schrift(ListViewArtikelgruppe, QStringLiteral("Tahoma"), 9.75);
    // Mouse presses reach the list's viewport, not the list itself, so the filter watches the
    // viewport; the tree is watched for its focus-out.
    ListViewArtikelgruppe->viewport()->installEventFilter(this);
    TreeViewWarengruppe->installEventFilter(this);

    cmdUebernehmen = neu<QPushButton>(this, QStringLiteral("cmdUebernehmen"));
    beschriften(cmdUebernehmen, QStringLiteral("Übernehmen"));
    cmdUebernehmen->resize(Masse::px(1300), Masse::px(600));
    cmdBeenden = neu<QPushButton>(this, QStringLiteral("cmdBeenden"));
    beschriften(cmdBeenden, QStringLiteral("Beenden"));
    cmdBeenden->resize(Masse::px(1300), Masse::px(600));
    for (QPushButton *k : {cmdSuchen, cmdUebernehmen, cmdBeenden})
        k->setAutoDefault(false);

    connect(TreeViewWarengruppe, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *k) { TreeViewWarengruppe_NodeClick(k); });
    connect(ListViewArtikelgruppe, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *e) { ListViewArtikelgruppe_ItemClick(e); });
    connect(cmdSuchen, &QPushButton::clicked, this, &frmSpeisekarteSuchen::cmdSuchen_Click);
    connect(cmdUebernehmen, &QPushButton::clicked, this, &frmSpeisekarteSuchen::cmdUebernehmen_Click);
    connect(cmdBeenden, &QPushButton::clicked, this, &QDialog::reject);

    // Positionieren needs the buttons' heights and the label's width, so it runs only after every
    // widget is created.
    Positionieren();
    Warengruppe();
    AusgewaehltePLU.clear();
    setTabOrder(txtSuchbegriff, cmdSuchen);
    setTabOrder(cmdSuchen, TreeViewWarengruppe);
    setTabOrder(TreeViewWarengruppe, ListViewArtikelgruppe);
    setTabOrder(ListViewArtikelgruppe, cmdUebernehmen);
    setTabOrder(cmdUebernehmen, cmdBeenden);
    txtSuchbegriff->setFocus();
}

void frmSpeisekarteSuchen::Positionieren()
{
    const Hauptfenster *m = Hauptfenster::instanz();
    // u is one seventieth of the client height. Without a main window a 768-pixel height is
    // assumed, and the same value stands in for the client height below.
    const double u = (m ? m->ScaleHeight() : Lage::twips(768)) / 70.0;
    const double clientBreite = m ? m->ScaleWidth() : Lage::twips(1024);
    const double linkBreite = Hauptfenster::navigationsBreite();
    const double hoehe = (m ? m->ScaleHeight() : Lage::twips(768)) * 0.7;
    // Example: a client height of 10500 twips gives u = 150 and a dialog 7350 twips high. The
    // width is 1.2 times the key dialog's width.
    const double breite = Lage::breite(m_tastendialog) * 1.2;
    setFixedSize(Masse::px(breite), Masse::px(hoehe));
    // The dialog is centred in the client area minus the navigation width, with its top 200 twips
    // above the key dialog's lower edge.
    move(Masse::px((clientBreite - linkBreite - breite) / 2),
         Masse::px(Lage::oben(m_tastendialog) + Lage::hoehe(m_tastendialog) - 200));

    const double ch = Lage::twips(height());
    const double cw = Lage::twips(width());
    FrameSuche->setGeometry(Masse::px(u, u, cw - 2 * u, ch * 0.2));
    const double fh = Lage::hoehe(FrameSuche);
    Lage::oben(lblSuchbegriff, (fh - Lage::hoehe(lblSuchbegriff)) / 2);
    // The label's left edge is a fixed 4275 twips, independent of u.
    Lage::links(lblSuchbegriff, 4275);
    Lage::oben(txtSuchbegriff, (fh - Lage::hoehe(txtSuchbegriff)) / 2);
    Lage::links(txtSuchbegriff, Lage::links(lblSuchbegriff) + Lage::breite(lblSuchbegriff) + u);
    Lage::breite(txtSuchbegriff, 20 * u);
    Lage::oben(cmdSuchen, (fh - Lage::hoehe(cmdSuchen)) / 2);
    Lage::links(cmdSuchen, Lage::links(txtSuchbegriff) + Lage::breite(txtSuchbegriff) + u);
    // On a tall screen 20u runs the button out of the frame: the search box gives way.
    const double ueber = Lage::links(cmdSuchen) + Lage::breite(cmdSuchen) - (Lage::breite(FrameSuche) - u);
    if (ueber > 0) {
        // Example: if the button ends 300 twips past the frame's inner edge, the box loses 300
        // twips, but it never shrinks below 4u.
        Lage::breite(txtSuchbegriff, std::max(4 * u, Lage::breite(txtSuchbegriff) - ueber));
        Lage::links(cmdSuchen, Lage::links(txtSuchbegriff) + Lage::breite(txtSuchbegriff) + u);
    }

    // The list frame takes the height left below the search frame, after the bottom buttons and
    // three margins of u.
    FrameListe->setGeometry(Masse::px(Lage::links(FrameSuche), Lage::oben(FrameSuche) + fh, Lage::breite(FrameSuche),
                                      ch - fh - Lage::hoehe(cmdBeenden) - 3 * u));
    TreeViewWarengruppe->setGeometry(0, 0, FrameListe->width() / 3, FrameListe->height());
    ListViewArtikelgruppe->setGeometry(TreeViewWarengruppe->width(), 0,
                                       FrameListe->width() - TreeViewWarengruppe->width(), FrameListe->height());

    Lage::oben(cmdBeenden, ch - Lage::hoehe(cmdBeenden) - u);
    Lage::links(cmdBeenden, cw - Lage::breite(cmdBeenden) - u);
    Lage::oben(cmdUebernehmen, Lage::oben(cmdBeenden));
    // Beenden keeps a margin of u to the right edge, and Übernehmen sits 2u to its left.
    Lage::links(cmdUebernehmen, Lage::links(cmdBeenden) - Lage::breite(cmdUebernehmen) - 2 * u);
}

void frmSpeisekarteSuchen::Warengruppe()
{
    Gruppenbaum::fuellen(TreeViewWarengruppe, Gruppenbaum::Reihenfolge::Tabelle);
}

void frmSpeisekarteSuchen::listeFuellen(const QString &sql, const QVariantList &parameter, double pluAnteil)
{
    QTreeWidget *l = ListViewArtikelgruppe;
    l->clear();
    l->setColumnCount(3);
    l->setHeaderLabels({QStringLiteral("PLU"), QStringLiteral("Gericht"), QStringLiteral("EPREIS")});
    l->setHeaderHidden(false);
    const int w = l->width();
    // The PLU share is 0.15 for a group and 0.1 for a search, so the three columns take 1.05 or
    // 1.0 of the list's width.
    l->setColumnWidth(0, int(w * pluAnteil));
    l->setColumnWidth(1, int(w * 0.7));
    l->setColumnWidth(2, int(w * 0.2));
    // Any earlier choice belongs to rows that clear() has just removed.
    AusgewaehltePLU.clear();
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(sql, parameter);
        for (int i = 0; i < rs.anzahl(); ++i)
            Gruppenbaum::gerichtZeile(l, rs, i);
    } catch (const Laufzeitfehler &f) {
        // On a failed query the error is shown, and the list keeps its headers but no rows.
        FehlerZeigen(f);
    }
}

void frmSpeisekarteSuchen::Artikelgruppe(const QString &VarWG)
{
    // Rows come in rowid order, which in SQLite follows the order they were stored; the group name
    // is compared with the NAMEN collation.
    listeFuellen(QStringLiteral("SELECT WG, PLU, Gericht, EPREIS FROM Artikelgruppe WHERE WG = ? COLLATE NAMEN ORDER BY rowid"),
                 {VarWG}, 0.15);
}

void frmSpeisekarteSuchen::Artikelgruppesuchen(const QString &VarBegriffSuche)
{
    // ?1 binds the one term to both conditions, and = matches only a whole PLU or a whole dish
    // name, with no partial match.
    listeFuellen(QStringLiteral("SELECT WG, PLU, Gericht, EPREIS FROM Artikelgruppe WHERE PLU = ?1 OR Gericht = ?1 "
                                "ORDER BY rowid"),
                 {VarBegriffSuche}, 0.1);
}

void frmSpeisekarteSuchen::TreeViewWarengruppe_NodeClick(QTreeWidgetItem *knoten)
{
    if (!knoten)
        return;
    AusgewaehltePLU.clear();
    // Undo the mark that the tree left on its node when it lost the focus.
    Gruppenbaum::markeLoeschen(TreeViewWarengruppe);
    ListViewArtikelgruppe->viewport()->update();
    // The node's text is used as the WG name for the query.
    Artikelgruppe(knoten->text(0));
}

void frmSpeisekarteSuchen::ListViewArtikelgruppe_ItemClick(QTreeWidgetItem *eintrag)
{
    // Column 0 holds the PLU, as listeFuellen labels it.
    if (eintrag)
        AusgewaehltePLU = eintrag->text(0);
}

void frmSpeisekarteSuchen::cmdSuchen_Click()
{
    // The tree is collapsed so that no group looks like the source of the search results.
    TreeViewWarengruppe->collapseAll();
    AusgewaehltePLU.clear();
    // The term is passed untrimmed, so leading or trailing spaces prevent a match.
    Artikelgruppesuchen(txtSuchbegriff->text());
}

void frmSpeisekarteSuchen::cmdUebernehmen_Click()
{
    if (AusgewaehltePLU.isEmpty()) {
        Meldung::hinweis(QStringLiteral("Bitte wähllen Sie ein Gericht aus"));
        return;
    }
    // The dialog stays open after taking over, so another dish can replace the one written.
    m_tastendialog->txtPLUSpeisekarte->setText(AusgewaehltePLU);
    QTreeWidgetItem *e = ListViewArtikelgruppe->currentItem();
    // The dish name comes from column 1 of the current row; with no current row the field is
    // emptied.
    m_tastendialog->txtGerichtSpeisekarte->setText(e ? e->text(1) : QString());
}

void frmSpeisekarteSuchen::ListViewArtikelgruppe_RechteMaustaste()
{
    QWidget *haupt = Hauptfenster::instanz();
    // Called on a right press in the list, before the press goes on to the list.
    modMenuColor::SetMenuColor(2, haupt, 0x80000016, 1, false);
    modMenuColor::SetMenuColor(1, haupt, 0xFF, 0, false);
    modMenuColor::SetMenuColor(3, haupt, 0xFFFF, 0, true);
}

bool frmSpeisekarteSuchen::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListViewArtikelgruppe->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        ListViewArtikelgruppe_RechteMaustaste();
    } else if (o == TreeViewWarengruppe && e->type() == QEvent::FocusOut) {
        // The group whose articles are listed stays marked while the list has the focus.
        if (QTreeWidgetItem *k = TreeViewWarengruppe->currentItem())
            k->setBackground(0, Farben::ole(0x8000000D));
    }
    // Every event is passed on, so neither branch stops the list's own press handling or the
    // tree's focus change.
    return QDialog::eventFilter(o, e);
}

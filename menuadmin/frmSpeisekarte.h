#pragma once

#include "common/Einzelfenster.h"

#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The menu administration pane: product groups under the main groups on the left, the dishes of
// the clicked group on the right; everything else through the two pop-up menus.
class frmSpeisekarte : public QWidget, public Einzelfenster<frmSpeisekarte>
{
    Q_OBJECT
public:
    // Created on first use: laid out over the work area, then its group tree is filled.
    // Once, right after the first instanz() made the screen.
    void einrichten();
    explicit frmSpeisekarte(QWidget *eltern = nullptr);

    QTreeWidget *TreeViewWarengruppe = nullptr;
    QTreeWidget *ListViewArtikelgruppe = nullptr;

    QMenu *mnuGericht = nullptr;
    QAction *mnuNeuesGericht = nullptr;
    QAction *mnuGerichtBearbeiten = nullptr;
    QAction *mnuLinie1 = nullptr;
    QAction *mnuGerichtLoeschen = nullptr;
    QMenu *mnuWarengruppen = nullptr;
    QAction *mnuNeueWarengruppe = nullptr;
    QAction *mnuWGBearbeiten = nullptr;
    QAction *mnuLinie3 = nullptr;
    QAction *mnuWGLoeschen = nullptr;

    // The node last clicked with the left button, and its text (empty without one).
    QTreeWidgetItem *gewaehlterKnoten() const;
    QString gewaehlteWarengruppe() const;
    // The row ID of the group of the selected node; null for a root or no node.
    QVariant gewaehlteGruppenID() const;
    // The PLU of the selected dish row (empty without one).
    QString gewaehltePLU() const;

    // Opens the group's main group and makes the group's node the chosen one, in view.
    void gruppeWaehlen(const QVariant &id);

public slots:
    void Warengruppe();
    void Artikelgruppe(const QString &VarWG);

    void TreeViewWarengruppe_NodeClick(QTreeWidgetItem *knoten);
    void ListViewArtikelgruppe_DblClick();
    // Enabled states of the group menu, as set before it pops up.
    void gruppenmenuFreigeben(bool knotenUnterMaus);

    void mnuNeuesGericht_Click();
    void mnuGerichtBearbeiten_Click();
    void mnuGerichtLoeschen_Click();
    void mnuNeueWarengruppe_Click();
    void mnuWGBearbeiten_Click();
    void mnuWGLoeschen_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // After a rebuild the page itself selects no node.
    void keinKnotenGewaehlt();
    // Steps 1 to 3 of "Neue Warengruppe" and "Bearbeiten": the main group of the selected node.
    QString hauptgruppeWaehlen();
};

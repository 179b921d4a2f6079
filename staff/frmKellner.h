#pragma once

#include "common/Einzelfenster.h"
#include "staff/modListSubItemCheck.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The staff list pane. Row n of ListViewKellner is the n-th row of Kellner in ID order; its
// selected (current) row is the employee every staff action concerns (Mitarbeiterauswahl).
class frmKellner : public QWidget, public Einzelfenster<frmKellner>
{
    Q_OBJECT
public:
    // Created and laid out on first use.
    // Once, right after the first instanz() made the screen.
    void einrichten();
    explicit frmKellner(QWidget *eltern = nullptr);

    QTreeWidget *ListViewKellner = nullptr;
    QHash<QString, QIcon> ImageList1;          // "0A" empty box, "1A" ticked box
    QMenu *mnuMitarbeiter = nullptr;
    QAction *mnuNeuerMitarbeiter = nullptr;
    QAction *mnuBearbeiten = nullptr;
    QAction *mnuLinie1 = nullptr;
    QAction *mnuLoeschen = nullptr;

    int AusgewaehlterIndex = 0;
    bool ZeileGetroffen = false;

    // The selected row, or null.
    QTreeWidgetItem *Mitarbeiterauswahl() const;
    // Row number from 1 of a list row.
    int zeilennummer(QTreeWidgetItem *zeile) const;
    // The Kellner row (ID) a list row shows, 0 for none: every staff action follows it, never
    // the name, which another row may share in other letters.
    static qint64 kellnerID(const QTreeWidgetItem *zeile);

    // Runs each time the page becomes the active pane (shown).
    void Form_Activate();

    // Whether the Kellner row (rowid) is the last active employee with unrestricted staff
    // administration: deleting, locking or taking that right from him is refused, so that
    // somebody can still administer the staff. The refusal's message.
    static bool letzterVerwalter(const QVariant &rowid);
    static void letzterVerwalterMelden();

    // The station-cell rule for a release on a cell's picture; true when the cell changed.
    bool StationszelleKlick(const modListSubItemCheck::ListSubItem &zelle);

public slots:
    void KellnerPositionieren();
    // Empties the list and fills it from Kellner.
    void ListViewKellnerFuelen();
    // "ListItem": Status of the row at place VarZeile (from 1) from VarCheckBox; "ListSubItem":
    // the station column of cell VarSpalte of that row.
    void ListViewKellnerSpeichern(const QString &VarName, int VarZeile, int VarSpalte, bool VarCheckBox);
    // True when the employee's (Kellner.ID) AdminKey equals the master code.
    bool AdminKeyAbfrage(qint64 VarMitarbeiterLokal);

    void mnuNeuerMitarbeiter_Click();
    void mnuBearbeiten_Click();
    void mnuLoeschen_Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ListViewKellner_MouseUp(Qt::MouseButton knopf, const QPoint &pos);
    void ListViewKellner_ItemCheck(QTreeWidgetItem *zeile);
    void geaendert(QTreeWidgetItem *zeile, int spalte);
    void kopfBauen(const QStringList &stationen);
    void haekchen(QTreeWidgetItem *zeile, bool an);
    void bildSetzen(QTreeWidgetItem *zeile, int zelle, const QString &schluessel);
    bool darf(const char *recht) const;
    // Gives an order to the second-code dialog; the page becomes active again when it has closed.
    void zweiterCode(const QString &auftrag);
    void wiederAktiv();

    bool m_intern = false;           // the page's own changes start no reaction
    bool m_benutzer = false;         // the list is handling a mouse or key event of the user
    bool m_kopfGebaut = false;
    int m_gespeicherteZeile = 0;     // last "ListItem" store: row and state
    bool m_gespeichertAn = false;
};

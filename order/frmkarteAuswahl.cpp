#include "frmkarteAuswahl.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"
#include "mdlVerwalltung.h"

#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmkarteAuswahl> s_instanz;
}

frmkarteAuswahl *frmkarteAuswahl::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmkarteAuswahl(MDIHauptmenu::instanz());
        mdlVerwalltung::KarteAuswahlPositionieren();
        s_instanz->Warengruppe();
    }
    return s_instanz;
}

bool frmkarteAuswahl::geladen()
{
    return !s_instanz.isNull();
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

    ListViewArtikelgruppe = neu<QTreeWidget>(this, QStringLiteral("ListViewArtikelgruppe"));
    ListViewArtikelgruppe->setRootIsDecorated(false);
    schrift(ListViewArtikelgruppe, QStringLiteral("Tahoma"), 12);
}

void frmkarteAuswahl::Warengruppe()
{
}

void frmkarteAuswahl::Artikelgruppe(const QString &)
{
}

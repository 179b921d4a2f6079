#include "frmSpeisekarte.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"
#include "mdlVerwalltung.h"

#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmSpeisekarte> s_instanz;
}

frmSpeisekarte *frmSpeisekarte::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmSpeisekarte(MDIHauptmenu::instanz());
        mdlVerwalltung::SpeisekartePositionieren();
        s_instanz->TreeViewWarengruppeFuellen();
    }
    return s_instanz;
}

bool frmSpeisekarte::geladen()
{
    return !s_instanz.isNull();
}

frmSpeisekarte::frmSpeisekarte(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmSpeisekarte"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 450);

    TreeViewWarengruppe = neu<QTreeWidget>(this, QStringLiteral("TreeViewWarengruppe"));
    TreeViewWarengruppe->setHeaderHidden(true);
    ListViewArtikelgruppe = neu<QTreeWidget>(this, QStringLiteral("ListViewArtikelgruppe"));
    ListViewArtikelgruppe->setRootIsDecorated(false);
}

void frmSpeisekarte::TreeViewWarengruppeFuellen()
{
}

#include "frmStationen.h"

#include "Bildfeld.h"
#include "Farben.h"
#include "MDIHauptmenu.h"
#include "SSTab.h"
#include "Steuerelemente.h"
#include "mdlVerwalltung.h"

#include <QFrame>
#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmStationen> s_instanz;
}

frmStationen *frmStationen::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmStationen(MDIHauptmenu::instanz());
        mdlVerwalltung::StationenPositionieren();
        s_instanz->ListViewStationenFuellen();
    }
    return s_instanz;
}

bool frmStationen::geladen()
{
    return !s_instanz.isNull();
}

frmStationen::frmStationen(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmStationen"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 450);

    SSTabStationen = new SSTab({QStringLiteral("Stationen"), QStringLiteral("Stationsdetails")}, this);
    SSTabStationen->setObjectName(QStringLiteral("SSTabStationen"));

    ListViewStationen = neu<QTreeWidget>(SSTabStationen->seite(0), QStringLiteral("ListViewStationen"));
    ListViewStationen->setRootIsDecorated(false);

    picLokal = neu<QFrame>(SSTabStationen->seite(1), QStringLiteral("picLokal"));
    imgLokal = neu<Bildfeld>(picLokal, QStringLiteral("imgLokal"));

    auto *vorlage = new TischBild(picLokal);
    vorlage->setObjectName(arrayName(QStringLiteral("picTisch"), 0));
    vorlage->hide();
    picTisch.append(vorlage);
}

QWidget *frmStationen::tischBehaelter()
{
    return picLokal;
}

void frmStationen::ListViewStationenFuellen()
{
}

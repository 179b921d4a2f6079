#include "frmSchnellwahltaste.h"

#include "Farben.h"
#include "Lage.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmSchnellwahltaste> s_instanz;
}

frmSchnellwahltaste *frmSchnellwahltaste::instanz()
{
    if (!s_instanz)
        s_instanz = new frmSchnellwahltaste(MDIHauptmenu::instanz());
    return s_instanz;
}

bool frmSchnellwahltaste::geladen()
{
    return !s_instanz.isNull();
}

frmSchnellwahltaste::frmSchnellwahltaste(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmSchnellwahltaste"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpSchnellwahltaste = rahmen(this, QStringLiteral("shpSchnellwahltaste"));
    shpSchnellwahltaste->setGeometry(rect());

    Picture1 = neu<QFrame>(this, QStringLiteral("Picture1"));
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    Picture1->setGeometry(8, 8, 584, 204);

    mshflgrdSchnellwahltaste = neu<QTableWidget>(Picture1, QStringLiteral("mshflgrdSchnellwahltaste"));
    mshflgrdSchnellwahltaste->setColumnCount(6);
    schrift(mshflgrdSchnellwahltaste, QStringLiteral("Verdana"), 9);
    mshflgrdSchnellwahltaste->setGeometry(146, 0, 438, 204);

    VScroll1 = neu<QScrollBar>(Picture1, QStringLiteral("VScroll1"));
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(119, 0, Lage::pixel(405), 204);

    auto *vorlage = neu<QPushButton>(Picture1, arrayName(QStringLiteral("cmdWG"), 0));
    vorlage->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(vorlage, Farben::TasteNormal);
    vorlage->hide();
    cmdWG.append(vorlage);

    auto *plu = neu<QLineEdit>(Picture1, arrayName(QStringLiteral("Text1"), 0));
    plu->resize(Lage::pixel(375), Lage::pixel(195));
    schrift(plu, QStringLiteral("Tahoma"), 8.25, true);
    plu->hide();
    Text1.append(plu);

    MSHFlexGrid1 = neu<QTableWidget>(Picture1, QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setRowCount(1);
    MSHFlexGrid1->setColumnCount(1);
    schrift(MSHFlexGrid1, QStringLiteral("Verdana"), 9);
    MSHFlexGrid1->hide();

    DataGrid1 = neu<QTableView>(this, QStringLiteral("DataGrid1"));
    DataGrid1->hide();
}

void frmSchnellwahltaste::WGFuehlen()
{
}

void frmSchnellwahltaste::WarengroupeLaden(QWidget *)
{
}

void frmSchnellwahltaste::TabelleArtikelTasten(const QString &)
{
}

void frmSchnellwahltaste::FarbeAblesen(const QString &)
{
}

void frmSchnellwahltaste::PLTAblesen(const QString &)
{
}

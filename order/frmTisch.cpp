#include "frmTisch.h"

#include "Farben.h"
#include "Lage.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace Steuerelemente;

namespace {
QPointer<frmTisch> s_instanz;
}

frmTisch *frmTisch::instanz()
{
    if (!s_instanz)
        s_instanz = new frmTisch(MDIHauptmenu::instanz());
    return s_instanz;
}

bool frmTisch::geladen()
{
    return !s_instanz.isNull();
}

frmTisch::frmTisch(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTisch"));
    setWindowTitle(QStringLiteral("Tisch"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpTisch = rahmen(this, QStringLiteral("shpTisch"));
    shpTisch->setGeometry(rect());

    dgrTisch = neu<QTableView>(this, QStringLiteral("dgrTisch"));
    dgrTisch->setGeometry(8, 8, 584, Lage::pixel(2295));

    cmdTisch = neu<QPushButton>(this, QStringLiteral("cmdTisch"));
    beschriften(cmdTisch, QStringLiteral("Alt"));
    cmdTisch->setFocusPolicy(Qt::NoFocus);
    cmdTisch->setGeometry(8, 170, 80, 30);

    lblTischSumme = neu<QLabel>(this, QStringLiteral("lblTischSumme"));
    schrift(lblTischSumme, QStringLiteral("Arial"), 12, true);
    lblTischSumme->setGeometry(400, 170, 190, 30);
}

#include "frmBerichte.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "frmRaum.h"

#include <QPointer>

namespace {
QPointer<frmBerichte> s_instanz;
}

frmBerichte *frmBerichte::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmBerichte(MDIHauptmenu::instanz());
        s_instanz->setGeometry(frmRaum::instanz()->geometry());
    }
    return s_instanz;
}

bool frmBerichte::geladen()
{
    return !s_instanz.isNull();
}

frmBerichte::frmBerichte(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmBerichte"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
}

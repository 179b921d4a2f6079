#include "frmDirektwahltasteVerwaltung.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "frmRaum.h"

#include <QPointer>

namespace {
QPointer<frmDirektwahltasteVerwaltung> s_instanz;
}

frmDirektwahltasteVerwaltung *frmDirektwahltasteVerwaltung::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmDirektwahltasteVerwaltung(MDIHauptmenu::instanz());
        s_instanz->setGeometry(frmRaum::instanz()->geometry());
    }
    return s_instanz;
}

bool frmDirektwahltasteVerwaltung::geladen()
{
    return !s_instanz.isNull();
}

frmDirektwahltasteVerwaltung::frmDirektwahltasteVerwaltung(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmDirektwahltasteVerwaltung"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
}

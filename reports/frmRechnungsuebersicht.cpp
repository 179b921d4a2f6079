#include "frmRechnungsuebersicht.h"

frmRechnungsuebersicht::frmRechnungsuebersicht(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmRechnungsuebersicht"));
    setWindowTitle(QStringLiteral("Rechnungsübersicht"));
}

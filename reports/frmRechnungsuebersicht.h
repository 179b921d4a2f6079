#pragma once

#include <QDialog>

// The invoice overview, shown modally from the MENU.
class frmRechnungsuebersicht : public QDialog
{
    Q_OBJECT
public:
    explicit frmRechnungsuebersicht(QWidget *eltern = nullptr);
};

#pragma once

#include <QWidget>

// The reports pane.
class frmBerichte : public QWidget
{
    Q_OBJECT
public:
    static frmBerichte *instanz();
    static bool geladen();
    explicit frmBerichte(QWidget *eltern = nullptr);
};

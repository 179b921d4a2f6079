#pragma once

#include <QWidget>

// The key layout administration pane.
class frmDirektwahltasteVerwaltung : public QWidget
{
    Q_OBJECT
public:
    static frmDirektwahltasteVerwaltung *instanz();
    static bool geladen();
    explicit frmDirektwahltasteVerwaltung(QWidget *eltern = nullptr);
};

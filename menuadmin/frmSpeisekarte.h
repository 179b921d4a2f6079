#pragma once

#include <QWidget>

class QTreeWidget;

// The menu administration pane: product groups on the left, their dishes on the right.
class frmSpeisekarte : public QWidget
{
    Q_OBJECT
public:
    // Created on first use: laid out over the work area, then its group tree is filled.
    static frmSpeisekarte *instanz();
    static bool geladen();
    explicit frmSpeisekarte(QWidget *eltern = nullptr);

    QTreeWidget *TreeViewWarengruppe = nullptr;
    QTreeWidget *ListViewArtikelgruppe = nullptr;

public slots:
    void TreeViewWarengruppeFuellen();
};

#pragma once

#include "common/Einzelfenster.h"

#include <QString>
#include <QWidget>

class QTreeWidget;

// The menu-tree picker of the order screen, laid over the key panel.
class frmkarteAuswahl : public QWidget, public Einzelfenster<frmkarteAuswahl>
{
    Q_OBJECT
public:
    // Created on first use: laid out over the key panel, then its tree is filled.
    // Once, right after the first instanz() made the screen.
    void einrichten();
    explicit frmkarteAuswahl(QWidget *eltern = nullptr);

    QWidget *shpkarteAuswahl = nullptr;
    QTreeWidget *TreeViewWarengruppe = nullptr;
    QTreeWidget *ListViewArtikelgruppe = nullptr;

public slots:
    void Warengruppe();
    void Artikelgruppe(const QString &VarWG);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

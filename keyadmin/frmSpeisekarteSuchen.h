#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmArtikelgruppetaste;

// The article lookup of the key dialog: product groups as a tree, their articles (or the hits of
// a search) as a list; "Übernehmen" hands the chosen article to the key dialog.
class frmSpeisekarteSuchen : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpeisekarteSuchen(frmArtikelgruppetaste *tastendialog);

    QFrame *FrameSuche = nullptr;
    QLabel *lblSuchbegriff = nullptr;
    QLineEdit *txtSuchbegriff = nullptr;
    QPushButton *cmdSuchen = nullptr;
    QFrame *FrameListe = nullptr;
    QTreeWidget *TreeViewWarengruppe = nullptr;
    QTreeWidget *ListViewArtikelgruppe = nullptr;
    QPushButton *cmdUebernehmen = nullptr;
    QPushButton *cmdBeenden = nullptr;

    QString AusgewaehltePLU;

    void Positionieren();
    void Warengruppe();
    void Artikelgruppe(const QString &VarWG);
    void Artikelgruppesuchen(const QString &VarBegriffSuche);

    void TreeViewWarengruppe_NodeClick(QTreeWidgetItem *knoten);
    void ListViewArtikelgruppe_ItemClick(QTreeWidgetItem *eintrag);
    void cmdSuchen_Click();
    void cmdUebernehmen_Click();
    void ListViewArtikelgruppe_RechteMaustaste();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void listeFuellen(const QString &sql, const QVariantList &parameter, double pluAnteil);
    frmArtikelgruppetaste *m_tastendialog;
};

#pragma once

#include "common/Einzelfenster.h"

#include <QVariant>
#include <QWidget>

class Bericht;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The reports page: the report list on the left, the header strip with the dates, the waiter
// choice and the start buttons along the top; the report windows are placed below the strip.
class frmBerichte : public QWidget, public Einzelfenster<frmBerichte>
{
    Q_OBJECT
public:
    // The page of the run, created hidden on first use.
    // Once, right after the first instanz() made the screen.
    void einrichten();

    QTreeWidget *TreeViewBerichte = nullptr;
    QFrame *PictureBerichte = nullptr;
    QLabel *lblBericht = nullptr;
    QLabel *lblStartdatum = nullptr;
    QDateEdit *DTPickerStartdatum = nullptr;
    QLabel *lblEnddatum = nullptr;
    QDateEdit *DTPickerEnddatum = nullptr;
    QLabel *lblKellner = nullptr;
    QComboBox *ComboKellner = nullptr;
    QPushButton *cmdDrucken = nullptr;
    QPushButton *cmdUmsatzDetails = nullptr;

    void BerichteTreeView();
    void ComboKellnerfuelen();
    // The stored name of the waiter chosen (or typed) in ComboKellner, "alle Kellner" for all.
    QString gewaehlterKellner() const;
    // A report name, or the text of a list entry.
    void VorschauDefinieren(const QString &VarNode);
    // Places a report document's window below the header strip, centred over it.
    void BerichtePositionieren(Bericht &frameBericht);

    // Each time the page becomes the shown pane: the list anew, its first report chosen.
    void Form_Activate();

public slots:
    void DTPickerStartdatum_Change();
    void DTPickerEnddatum_Change();
    void cmdDrucken_Click();
    void cmdUmsatzDetails_Click();
    void TreeViewBerichte_NodeClick(QTreeWidgetItem *Node);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class Einzelfenster<frmBerichte>;
    explicit frmBerichte(QWidget *eltern);
    void auslegen();
    void auswahlFaerben(bool fokus);
};

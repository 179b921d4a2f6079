#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class QTreeWidget;

// The staff list pane. The selected item of ListViewKellner is the employee every staff action
// concerns; its position (from 1) is the position of his row in table order.
class frmKellner : public QWidget
{
    Q_OBJECT
public:
    static frmKellner *instanz();
    static bool geladen();
    explicit frmKellner(QWidget *eltern = nullptr);

    QTreeWidget *ListViewKellner = nullptr;

public slots:
    // Empties the list and fills it from Kellner: Mitarbeiter, ticked for "aktiviert".
    void ListViewKellnerFuelen();
    // "ListItem": stores Status of the row at position VarZeile (from 1) from the check box.
    void ListViewKellnerSpeichern(const QString &VarName, int VarZeile, int VarSpalte, bool VarCheckBox);
};

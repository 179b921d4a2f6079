#pragma once

#include <QDialog>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The extras dialog: ticks extras (articles of the group "Extra") for the dish line chosen in the
// item grid; "Ok" writes them under the dish, "Abbrechen" writes nothing.
class frmExtra : public QDialog
{
    Q_OBJECT
public:
    // The dish line: its ID, its RegID and its quantity, as the grid's current row shows them.
    frmExtra(qint64 gerichtId, qint64 gerichtRegId, QWidget *parent = nullptr);
    ~frmExtra() override;
    // The dialog while it is open (the function keys do nothing then), else nullptr.
    static frmExtra *offen();

    // The dish the extras go with: its table, quantity and name.
    QLabel *lblPosten = nullptr;
    QFrame *Frame1 = nullptr;
    QTreeWidget *ListViewExtra = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

    void ListViewExtraFuelen();
    std::optional<bool> ListViewExtraPrueffenPLU(const QString &VarPLULokal);
    void ExtraEintragen();

    // A touch on a row (or its check box): the duplicate check, then the tick changes once.
    void zeileBeruehrt(QTreeWidgetItem *zeile);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void auslegen();
    void markieren(QPushButton *b);

    qint64 m_id;
    qint64 m_regId;
};

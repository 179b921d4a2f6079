#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class Datengitter;
class Rechnungsliste;
class QLabel;
class QPushButton;

// The cancellation list of the reports page: the printed cancellations of the page's date range
// and waiter choice, and their total. Read only; loaded anew at every showing, its rows as they
// come into view.
class frmStornobericht : public QDialog
{
    Q_OBJECT
public:
    explicit frmStornobericht(QWidget *eltern = nullptr);

    Datengitter *DataGrid1 = nullptr;
    QLabel *lblTischStorno = nullptr;
    QPushButton *cmdSchliessen = nullptr;

    void Stornos(const QDate &VarDatum1, const QDate &VarDatum2, const QString &VarStornoKellner);
    void StornoSumme(const QDate &VarDatum1, const QDate &VarDatum2, const QString &VarStornoKellner);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The list's total, once it is read whole.
    void summeZeigen();
    Rechnungsliste *m_liste = nullptr;
    bool m_summeGezeigt = false;
};

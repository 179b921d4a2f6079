#pragma once

#include <QObject>

class QTableView;

// One rule for the selected row of every line grid: an action acts only on the row that is seen
// selected. A touch beside the rows keeps that row (the view would drop its highlight and keep
// the current row hidden); after a touch or a key exactly the current row is selected.
class Zeilenwahl : public QObject
{
public:
    // Watches the grid; install it before other filters of the grid that must see every touch.
    static void einrichten(QTableView *tabelle);
    // Whether the grid has a current row that is seen selected.
    static bool gewaehlt(const QTableView *tabelle);
    // Makes the current row the only selected one.
    static void nurAktuelleZeile(QTableView *tabelle);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit Zeilenwahl(QTableView *tabelle);
    QTableView *m_tabelle;
};

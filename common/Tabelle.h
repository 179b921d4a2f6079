#pragma once

#include <QTableView>

// A table view whose headers keep a selection of their own, always empty. Sharing the rows' one,
// every newly selected row repainted all headers, and a header's painting asked the selection
// whether its whole column was selected: on a list of a million rows not yet read (and so not
// selectable) that walked every row, each time the header was painted.
class Tabelle : public QTableView
{
    Q_OBJECT
public:
    explicit Tabelle(QWidget *eltern = nullptr) : QTableView(eltern) {}

    void setSelectionModel(QItemSelectionModel *auswahl) override;
};

/*
 * Gives each header a fresh, empty selection model on the table's model, and deletes the header's
 * previous one later if the header itself owned it.
 */
#include "common/Tabelle.h"

#include <QHeaderView>
#include <QItemSelectionModel>

void Tabelle::setSelectionModel(QItemSelectionModel *auswahl)
{
    QTableView::setSelectionModel(auswahl);
    for (QHeaderView *kopf : {horizontalHeader(), verticalHeader()}) {
        QItemSelectionModel *alt = kopf->selectionModel();
        kopf->setHighlightSections(false);
        kopf->setSelectionModel(new QItemSelectionModel(auswahl->model(), kopf));
        if (alt && alt != auswahl && alt->parent() == kopf)
            alt->deleteLater();
    }
}

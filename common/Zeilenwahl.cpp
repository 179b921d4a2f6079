/*
 * An event filter owned by the table keeps its selection to the current row. On the viewport it
 * drops Ctrl and Shift from mouse events, swallows presses outside any row, and selects only the
 * current row on each mouse release. On the table, each key release does the same.
 */
#include "common/Zeilenwahl.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

Zeilenwahl::Zeilenwahl(QTableView *tabelle) : QObject(tabelle), m_tabelle(tabelle)
{
}

void Zeilenwahl::einrichten(QTableView *tabelle)
{
    // Mouse events arrive at the viewport and key events at the table, so the filter watches both;
    // as the table's child it is deleted with the table.
    auto *w = new Zeilenwahl(tabelle);
    tabelle->viewport()->installEventFilter(w);
    tabelle->installEventFilter(w);
}

bool Zeilenwahl::gewaehlt(const QTableView *tabelle)
{
    const QModelIndex i = tabelle->currentIndex();
    return tabelle->model() && i.isValid() && tabelle->selectionModel()
        && tabelle->selectionModel()->isRowSelected(i.row(), QModelIndex());
}

void Zeilenwahl::nurAktuelleZeile(QTableView *tabelle)
{
    const QModelIndex i = tabelle->currentIndex();
    if (!i.isValid())
        return;
    tabelle->clearSelection();
    tabelle->selectRow(i.row());
}

bool Zeilenwahl::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_tabelle->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            // With Ctrl or Shift the view would take the highlight off the row touched.
            m->setModifiers(m->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier));
            if (e->type() == QEvent::MouseButtonRelease)
                nurAktuelleZeile(m_tabelle);
            else if (!m_tabelle->indexAt(m->position().toPoint()).isValid())
                return true;
        }
    } else if (o == m_tabelle && e->type() == QEvent::KeyRelease) {
        nurAktuelleZeile(m_tabelle);
    }
    return QObject::eventFilter(o, e);
}

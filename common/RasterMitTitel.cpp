#include "common/RasterMitTitel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The grid lines drawn cell by cell, so that one column can go without its divider.
class Gitterlinien : public QStyledItemDelegate
{
public:
    Gitterlinien(QTableView *tabelle, const int *ohne) : QStyledItemDelegate(tabelle), m_tabelle(tabelle), m_ohne(ohne) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(QColor::fromRgba(QRgb(m_tabelle->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_tabelle))));
        const QRect r = option.rect;
        p->drawLine(r.bottomLeft(), r.bottomRight());
        if (index.column() != *m_ohne)
            p->drawLine(r.topRight(), r.bottomRight());
        p->restore();
    }

private:
    QTableView *m_tabelle;
    const int *m_ohne;
};

} // namespace

RasterMitTitel::RasterMitTitel(QWidget *eltern) : QTableView(eltern), m_titel(new QLabel(this))
{
    m_titel->setObjectName(QStringLiteral("Caption"));
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setAutoFillBackground(true);
    m_titel->setFrameShape(QFrame::StyledPanel);
    m_titel->setBackgroundRole(QPalette::Button);
    m_titel->setForegroundRole(QPalette::ButtonText);
}

void RasterMitTitel::ohneTrennlinie(int spalte)
{
    if (!dynamic_cast<Gitterlinien *>(itemDelegate())) {
        setShowGrid(false);
        setItemDelegate(new Gitterlinien(this, &m_ohneTrennlinie));
    }
    m_ohneTrennlinie = spalte;
    viewport()->update();
}

void RasterMitTitel::titelSetzen(const QString &text)
{
    m_titel->setText(text);
}

QString RasterMitTitel::titel() const
{
    return m_titel->text();
}

void RasterMitTitel::updateGeometries()
{
    QTableView::updateGeometries();
    // Room for the caption above the headers.
    const int t = m_titel->sizeHint().height();
    const int kopf = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    const int links = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    // Set again only when they change: every new line scrolls the grid and lays it out anew.
    const QMargins raender(links, t + kopf, 0, 0);
    if (viewportMargins() != raender)
        setViewportMargins(raender);
    const QRect v = viewport()->geometry();
    m_titel->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), t);
    horizontalHeader()->setGeometry(v.left(), v.top() - kopf, v.width(), kopf);
}

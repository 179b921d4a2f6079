#include "common/RasterMitTitel.h"

#include "common/Steuerelemente.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The grid lines drawn cell by cell, so that one column can go without its divider.
class Gitterlinien : public Steuerelemente::Namenzelle
{
public:
    Gitterlinien(QTableView *tabelle, const int *ohne) : Namenzelle(tabelle), m_tabelle(tabelle), m_ohne(ohne) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        Namenzelle::paint(p, option, index);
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

// Column headers with the caption's room above them. The table view lays its headers and rows
// out anew at every new line; room it knows of stays put, where margins set after it moved rows
// and headers twice and repainted both.
class KopfUnterTitel : public QHeaderView
{
public:
    KopfUnterTitel(QTableView *tabelle, const QLabel *titel) : QHeaderView(Qt::Horizontal, tabelle), m_titel(titel)
    {
        setSectionsClickable(true);
    }

    QSize sizeHint() const override
    {
        const QSize s = QHeaderView::sizeHint();
        return {s.width(), s.height() + titelhoehe()};
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int spalte) const override
    {
        QHeaderView::paintSection(p, rect.adjusted(0, titelhoehe(), 0, 0), spalte);
    }

private:
    int titelhoehe() const { return m_titel->sizeHint().height(); }

    const QLabel *m_titel;
};

} // namespace

RasterMitTitel::RasterMitTitel(QWidget *eltern) : Tabelle(eltern), m_titel(new QLabel(this))
{
    setHorizontalHeader(new KopfUnterTitel(this, m_titel));
    setItemDelegate(new Steuerelemente::Namenzelle(this));
    m_titel->setObjectName(QStringLiteral("Caption"));
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setAutoFillBackground(true);
    m_titel->setFrameShape(QFrame::StyledPanel);
    m_titel->setBackgroundRole(QPalette::Button);
    m_titel->setForegroundRole(QPalette::ButtonText);
    m_titel->raise();
}

void RasterMitTitel::ohneTrennlinie(int spalte)
{
    if (!dynamic_cast<Gitterlinien *>(itemDelegate())) {
        setShowGrid(false);
        setItemDelegate(new Gitterlinien(this, &m_ohneTrennlinie));
    } else if (m_ohneTrennlinie == spalte) {
        return;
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
    // Over the upper part of the headers, the width of the grid.
    m_titel->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), m_titel->sizeHint().height());
}

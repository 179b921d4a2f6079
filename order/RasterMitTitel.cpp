/*
 * A table view with a caption label across its top edge. The constructor styles the label like a
 * button panel, and titelSetzen and titel pass text straight to it. updateGeometries lets the base
 * class place the headers, then moves the viewport down by the caption's height and puts the
 * caption and horizontal header in that room.
 */
#include "RasterMitTitel.h"

#include <QHeaderView>
#include <QLabel>

RasterMitTitel::RasterMitTitel(QWidget *eltern) : QTableView(eltern), m_titel(new QLabel(this))
{
    m_titel->setObjectName(QStringLiteral("Caption"));
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setAutoFillBackground(true);
    m_titel->setFrameShape(QFrame::StyledPanel);
    m_titel->setBackgroundRole(QPalette::Button);
    m_titel->setForegroundRole(QPalette::ButtonText);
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
    // The header sits directly above the viewport and so just below the caption. v is read after
    // the margins are set, so its top already leaves room for both.
    horizontalHeader()->setGeometry(v.left(), v.top() - kopf, v.width(), kopf);
}

/*
 * Shows a tab strip over page widgets, one per title, each page covering the whole control so
 * controls on it use the control's coordinates. Only the current page is visible; a switch emits
 * the previous index, and every resize lays all out again.
 */
#include "common/SSTab.h"

#include "common/Lage.h"

#include <QTabBar>

SSTab::SSTab(const QStringList &titel, QWidget *eltern) : QWidget(eltern)
{
    m_leiste = new QTabBar(this);
    m_leiste->setObjectName(QStringLiteral("TabLeiste"));
    m_leiste->setExpanding(true);
    m_leiste->setDrawBase(true);
    for (int i = 0; i < titel.size(); ++i) {
        m_leiste->addTab(titel.at(i));
        auto *s = new QWidget(this);
        s->setObjectName(QStringLiteral("Seite_%1").arg(i));
        s->setVisible(i == 0);
        m_seiten.append(s);
    }
    m_leiste->raise();
    connect(m_leiste, &QTabBar::currentChanged, this, [this](int neu) {
        // Ignores -1, which the strip reports when it has no tab, and a repeated index, so
        // tabGewechselt fires only on a real change.
        if (neu < 0 || neu == m_tab)
            return;
        const int vorher = m_tab;
        m_tab = neu;
        for (int i = 0; i < m_seiten.size(); ++i)
            m_seiten.at(i)->setVisible(i == neu);
        emit tabGewechselt(vorher);
    });
    auslegen();
}

int SSTab::Tab() const
{
    return m_tab;
}

void SSTab::setTab(int i)
{
    m_leiste->setCurrentIndex(i);
}

double SSTab::TabHeightTwips() const
{
    return Lage::twips(m_leiste->sizeHint().height());
}

void SSTab::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    auslegen();
}

void SSTab::auslegen()
{
    m_leiste->setGeometry(0, 0, width(), m_leiste->sizeHint().height());
    for (QWidget *s : std::as_const(m_seiten))
        s->setGeometry(0, 0, width(), height());
    m_leiste->raise();
}

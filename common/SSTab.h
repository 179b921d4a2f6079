#pragma once

#include <QVector>
#include <QWidget>

class QTabBar;

// A tab control whose pages share its own coordinates: a control on any tab is placed relative
// to the tab control itself, below or over the tab strip as its geometry says.
class SSTab : public QWidget
{
    Q_OBJECT
public:
    explicit SSTab(const QStringList &titel, QWidget *eltern = nullptr);

    // The container of tab i's controls; it covers the whole tab control.
    QWidget *seite(int i) const { return m_seiten.value(i); }
    int Tab() const;
    void setTab(int i);
    int anzahl() const { return int(m_seiten.size()); }
    // Height of the tab strip in twips.
    double TabHeightTwips() const;
    QTabBar *leiste() const { return m_leiste; }

signals:
    // Only when the tab actually changes.
    void tabGewechselt(int vorher);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void auslegen();
    QTabBar *m_leiste;
    QVector<QWidget *> m_seiten;
    int m_tab = 0;
};

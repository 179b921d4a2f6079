#include "common/Lesbarkeit.h"

#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace Lesbarkeit {

QFont mindestens(const QFont &schrift)
{
    QFont f = schrift;
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFontInfo(schrift).pointSizeF());
    for (int i = 0; i < 80 && !Steuerelemente::lesbar(f); ++i)
        f.setPointSizeF(f.pointSizeF() + 0.25);
    return f;
}

void mindestens(QWidget *w)
{
    w->setFont(mindestens(w->font()));
}

namespace {

// Focus brought by the Tab key (a dialog's first field too) selects the whole text with the
// cursor at its end: the same selection, from the end back to the start, shows the start.
class Anfang : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto *feld = qobject_cast<QLineEdit *>(o))
                QTimer::singleShot(0, feld, [feld] {
                    const int n = int(feld->text().size());
                    if (feld->hasSelectedText() && feld->selectedText().size() == n)
                        feld->setSelection(n, -n);
                });
        return false;
    }
};

} // namespace

void anfangZeigen(QLineEdit *feld)
{
    feld->setCursorPosition(0);
    if (!feld->property("anfangZeigen").toBool()) {
        feld->setProperty("anfangZeigen", true);
        feld->installEventFilter(new Anfang(feld));
    }
}

namespace {

// An entry of a drop-down list: whole, broken between words where the list is narrower than it.
class Auswahlzeile : public QStyledItemDelegate
{
public:
    explicit Auswahlzeile(QAbstractItemView *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    static constexpr int rand = 6;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QRect flaeche = o.rect.adjusted(rand, 0, -rand, 0);
        const QStringList zeilen = Beschriftung::zeilen(text, o.font, flaeche.width());
        const QFontMetrics fm(o.font);
        int y = flaeche.top() + (flaeche.height() - int(zeilen.size()) * fm.lineSpacing()) / 2;
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (const QString &z : zeilen) {
            p->drawText(QRect(flaeche.left(), y, flaeche.width(), fm.lineSpacing()), int(Qt::AlignLeft | Qt::AlignVCenter), z);
            y += fm.lineSpacing();
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const int breite = m_liste->viewport()->width() - 2 * rand;
        const int zeilen = std::max(1, int(Beschriftung::zeilen(o.text, o.font, breite).size()));
        const int hoehe = zeilen * QFontMetrics(o.font).lineSpacing() + 4;
        return QSize(QFontMetrics(o.font).horizontalAdvance(o.text) + 2 * rand,
                     std::max(hoehe, Steuerelemente::zeilenhoehe()));
    }

private:
    QAbstractItemView *m_liste;
};

// The list as wide as its widest entry needs, up to the screen's width.
void listeBreiten(QComboBox *liste)
{
    QAbstractItemView *v = liste->view();
    const QFontMetrics fm(v->font());
    int breit = 0;
    for (int i = 0; i < liste->count(); ++i)
        breit = std::max(breit, fm.horizontalAdvance(liste->itemText(i)));
    const int rahmen = 2 * v->frameWidth() + v->verticalScrollBar()->sizeHint().width() + 2 * Auswahlzeile::rand + 4;
    const QScreen *schirm = liste->screen() ? liste->screen() : QGuiApplication::primaryScreen();
    const int hoechstens = schirm ? schirm->availableGeometry().width() : breit + rahmen;
    v->setMinimumWidth(std::min(breit + rahmen, hoechstens));
}

// Menu entries a finger high; separators as they are.
class Menuestil : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType art, const QStyleOption *option, const QSize &groesse,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(art, option, groesse, widget);
        const auto *m = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (art == CT_MenuItem && m && m->menuItemType != QStyleOptionMenuItem::Separator)
            s.setHeight(std::max(s.height(), Steuerelemente::zeilenhoehe()));
        return s;
    }
};

} // namespace

void auswahlliste(QComboBox *liste)
{
    QAbstractItemView *v = liste->view();
    v->setTextElideMode(Qt::ElideNone);
    liste->setItemDelegate(new Auswahlzeile(v));
    const auto breiten = [liste] { listeBreiten(liste); };
    QAbstractItemModel *m = liste->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, liste, breiten);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, liste, breiten);
    QObject::connect(m, &QAbstractItemModel::dataChanged, liste, breiten);
    QObject::connect(m, &QAbstractItemModel::modelReset, liste, breiten);
    listeBreiten(liste);
    // A chosen name is set as the field's text, which leaves the field showing its end.
    QObject::connect(liste, &QComboBox::activated, liste, [liste] {
        if (QLineEdit *feld = liste->lineEdit())
            anfangZeigen(feld);
    });
}

void beruehrbar(QMenu *menue)
{
    static QPointer<Menuestil> stil;
    if (!stil) {
        stil = new Menuestil;
        stil->setParent(qApp);
    }
    menue->setStyle(stil);
}

} // namespace Lesbarkeit

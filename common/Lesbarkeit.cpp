#include "common/Lesbarkeit.h"

#include "common/Steuerelemente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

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

// The list as wide as its widest entry needs, up to the screen's width.
void listeBreiten(QComboBox *liste)
{
    QAbstractItemView *v = liste->view();
    const QFontMetrics fm(v->font());
    int breit = 0;
    for (int i = 0; i < liste->count(); ++i)
        breit = std::max(breit, fm.horizontalAdvance(liste->itemText(i)));
    const int rahmen = 2 * v->frameWidth() + v->verticalScrollBar()->sizeHint().width() + 16;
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
    // A tree without branches: its rows are a finger high and wrap as every list's do.
    auto *baum = new QTreeView(liste);
    baum->setHeaderHidden(true);
    baum->setRootIsDecorated(false);
    baum->setItemsExpandable(false);
    baum->setTextElideMode(Qt::ElideNone);
    liste->setView(baum);
    Steuerelemente::umbrechen(baum);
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

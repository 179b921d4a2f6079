#include "Steuerelemente.h"

#include "Bilder.h"
#include "Farben.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QKeySequence>
#include <QVariant>

namespace Steuerelemente {

void beschriften(QAbstractButton *knopf, const QString &text)
{
    knopf->setText(text);
    knopf->setShortcut(QKeySequence());
}

QString tag(const QObject *o)
{
    return o->property("Tag").toString();
}

void tag(QObject *o, const QString &text)
{
    o->setProperty("Tag", text);
}

void schrift(QWidget *w, const QString &familie, double punkt, bool fett)
{
    QFont f(familie);
    f.setPointSizeF(punkt);
    f.setBold(fett);
    w->setFont(f);
}

QWidget *rahmen(QWidget *eltern, const QString &name)
{
    auto *r = neu<QFrame>(eltern, name);
    r->setFrameShape(QFrame::Box);
    r->setLineWidth(1);
    r->setAttribute(Qt::WA_TransparentForMouseEvents);
    r->lower();
    return r;
}

QPushButton *beruehrTaste(QWidget *panel, const QString &name, const QString &text, const QString &tagText,
                          double punkt)
{
    auto *k = neu<QPushButton>(panel, name);
    beschriften(k, text);
    tag(k, tagText);
    schrift(k, QStringLiteral("Arial"), punkt);
    k->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(k, Farben::TasteNormal);
    k->setMouseTracking(true);
    k->installEventFilter(panel);
    return k;
}

void tasteUnterMaus(const QVector<QPushButton *> &tasten, int markiert, int ab)
{
    for (int k = ab; k < tasten.size(); ++k) {
        QPushButton *t = tasten.at(k);
        if (k == markiert) {
            Farben::hintergrund(t, Farben::TasteUnterMaus);
            t->setCursor(Bilder::cursor(QStringLiteral("\\Cursors\\harrow.cur")));
        } else {
            Farben::hintergrund(t, Farben::TasteNormal);
            t->unsetCursor();
        }
    }
}

} // namespace Steuerelemente

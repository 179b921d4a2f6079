#include "Steuerelemente.h"

#include <QAbstractButton>
#include <QFrame>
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

} // namespace Steuerelemente

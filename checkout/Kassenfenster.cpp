#include "Kassenfenster.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Masse.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Kassenfenster {

QSizeF hauptfenster()
{
    if (const MDIHauptmenu *m = MDIHauptmenu::instanz())
        return QSizeF(m->ScaleWidth(), m->ScaleHeight());
    const QScreen *s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->geometry() : QRect(0, 0, 1024, 768);
    return QSizeF(Masse::twips(r.width()), Masse::twips(r.height()));
}

Hover::Hover(QWidget *dialog) : QObject(dialog)
{
    hintergrund(dialog);
}

void Hover::taste(QAbstractButton *taste)
{
    m_tasten << taste;
    taste->setAttribute(Qt::WA_Hover);
    taste->installEventFilter(this);
    Farben::hintergrund(taste, Farben::TasteNormal);
}

void Hover::hintergrund(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void Hover::alleNormal()
{
    for (QAbstractButton *t : std::as_const(m_tasten))
        if (Farben::hintergrundVon(t) != Farben::TasteNormal)
            Farben::hintergrund(t, Farben::TasteNormal);
}

bool Hover::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove) {
        auto *taste = qobject_cast<QAbstractButton *>(o);
        if (taste && m_tasten.contains(taste)) {
            for (QAbstractButton *t : std::as_const(m_tasten)) {
                const qint64 farbe = t == taste ? Farben::TasteUnterMaus : Farben::TasteNormal;
                if (Farben::hintergrundVon(t) != farbe)
                    Farben::hintergrund(t, farbe);
            }
        } else if (e->type() == QEvent::MouseMove) {
            alleNormal();
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace Kassenfenster

/*
 * Keeps the main window and the navigation panel in file statics, so static helpers can answer
 * from any screen. The constructor registers the newest window; the destructor clears the pointer
 * only if it still points to itself. Without a main window, the geometry helpers fall back to the
 * primary screen.
 */
#include "common/Hauptfenster.h"

#include "common/Masse.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
Hauptfenster *s_instanz = nullptr;
// QPointer becomes null when the panel is destroyed, so navigationsBreite then gives 0.
QPointer<QWidget> s_navigation;

QRect primaerBildschirm()
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry();
    return QRect(0, 0, 1024, 768);
}
} // namespace

Hauptfenster::Hauptfenster(QWidget *eltern) : QWidget(eltern)
{
    s_instanz = this;
}

Hauptfenster::~Hauptfenster()
{
    if (s_instanz == this)
        s_instanz = nullptr;
}

Hauptfenster *Hauptfenster::instanz()
{
    return s_instanz;
}

QRect Hauptfenster::clientBereich()
{
    if (Hauptfenster *m = instanz(); m && m->isVisible())
        return QRect(m->mapToGlobal(QPoint(0, 0)), QSize(Masse::px(m->ScaleWidth()), Masse::px(m->ScaleHeight())));
    return primaerBildschirm();
}

Hauptfenster::Flaeche Hauptfenster::flaeche()
{
    if (const Hauptfenster *m = instanz())
        return {m->ScaleWidth(), m->ScaleHeight(), m->mapToGlobal(QPoint(0, 0))};
    const QRect r = primaerBildschirm();
    return {Masse::twips(r.width()), Masse::twips(r.height()), r.topLeft()};
}

double Hauptfenster::navigationsBreite()
{
    return s_navigation ? Masse::twips(s_navigation->width()) : 0.0;
}

void Hauptfenster::navigationSetzen(QWidget *panel)
{
    s_navigation = panel;
}

#include "common/modMenuColor.h"

#include "common/Farben.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace modMenuColor {

namespace {

void faerben(QMenu *menu, qint64 farbe, bool untermenues)
{
    Farben::hintergrund(menu, farbe);
    if (!untermenues)
        return;
    // Sub-menus are windows of their own and do not inherit the palette.
    for (QAction *eintrag : menu->actions()) {
        if (QMenu *unter = eintrag->menu())
            faerben(unter, farbe, true);
    }
}

} // namespace

QMenuBar *GetMenuOf(QWidget *fenster)
{
    if (!fenster)
        return nullptr;
    // menuBar() would make one; the window's own is wanted.
    if (auto *haupt = qobject_cast<QMainWindow *>(fenster))
        return qobject_cast<QMenuBar *>(haupt->menuWidget());
    return fenster->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
}

int GetMenuItemCountOf(QWidget *fenster)
{
    const QMenuBar *leiste = GetMenuOf(fenster);
    return leiste ? int(leiste->actions().size()) : -1;
}

qint64 TranslateColor(qint64 farbe)
{
    return Farben::oleWert(Farben::ole(farbe));
}

bool SetMenuColor(int modus, QWidget *fenster, qint64 farbe, int menuIndex, bool untermenues)
{
    if (!fenster)
        return false;
    switch (modus) {
    case 1:
        if (QMenuBar *leiste = GetMenuOf(fenster))
            Farben::hintergrund(leiste, farbe);
        break;
    case 2: {
        if (menuIndex == 0)
            return SetMenuColor(1, fenster, farbe, 0, false);
        if (menuIndex < 1 || menuIndex > GetMenuItemCountOf(fenster))
            return false;
        if (QMenu *menu = GetMenuOf(fenster)->actions().at(menuIndex - 1)->menu())
            faerben(menu, farbe, untermenues);
        break;
    }
    default:
        // 3: the system menu belongs to the window manager; other modes change nothing.
        break;
    }
    return true;
}

} // namespace modMenuColor

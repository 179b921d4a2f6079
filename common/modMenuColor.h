#pragma once

#include <QtGlobal>

class QMenuBar;
class QWidget;

// Background colours of a window's menus.
namespace modMenuColor {

// modus 1: the menu bar; 2: menu menuIndex (from 1) of the menu bar, index 0 means the bar
// itself; 3: the system menu (the window manager's own under X11, left alone). farbe is an OLE
// colour, system colours included. With untermenues the menu's sub-menus get the colour too.
// False for a menu index outside the menu bar or without a window; true otherwise.
bool SetMenuColor(int modus, QWidget *fenster, qint64 farbe, int menuIndex, bool untermenues);

// An OLE colour as &H00BBGGRR, system colours resolved; 0 (black) when it cannot be translated.
qint64 TranslateColor(qint64 farbe);

// Number of entries of the window's menu bar, -1 without a menu bar.
int GetMenuItemCountOf(QWidget *fenster);

// The window's menu bar, or nullptr.
QMenuBar *GetMenuOf(QWidget *fenster);

} // namespace modMenuColor

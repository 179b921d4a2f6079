#pragma once

#include <QString>

class QWidget;

// What the till asks of the window system beyond its widgets.
namespace mdlAPI {

// Shows (true) or hides the desktop's taskbar. X11 sessions of the till have no taskbar of
// their own to hide, so there is nothing to do; kept for its callers at the end of the program.
void TaskleisteEinAus(bool zeigen);

// The main window loses its minimise and maximise buttons and gets the screen's size as its
// fixed size; shown full screen it can then be neither moved, sized, minimised nor maximised.
// The close button stays: closing the main window ends the program.
void FensterFixieren(QWidget *fenster);

// Makes the printer queue the default printer; false when that failed (nothing is shown).
bool StandardDruckerSetzen(const QString &drucker);

} // namespace mdlAPI

#pragma once

// A window of the till that another X client destroys (a window manager, xkill -id, a crashed
// compositor) leaves Qt believing it is still shown: a modal dialog would block every key and
// touch while nobody sees it. The watch ends such a dialog as its "Abbrechen" would and lets the
// widget make a new window when it is shown again.
namespace Fensterwache {

// Installs the watch on the application (once; nothing without X).
void einrichten();

} // namespace Fensterwache

#pragma once

class QRect;
class QWidget;

// Where the print notices lie. Over the screens they are half the client area wide, at the height
// given (a share of the client area from its top). A dialog in front (a number pad, the transfer,
// the sign-in, a message box) keeps its keys: the notice then lies beside it, as wide as there is
// room, or, where there is none, over it but clear of its keys and fields. Before a modal dialog
// the notice belongs to the dialog, so that it stays in front and its "OK" answers; when the
// dialog goes, it goes back to the dialog below or to the main window.
namespace Hinweislage {

// In place of a height: the notice lies as a line over the bottom bar right of its MENU key,
// clear of every key and table of the screens, growing upwards only for a text the bar does not
// hold. A dialog in front keeps its keys as above.
constexpr double AlsZeile = -1;

// The room of a notice as a line, on the screen.
QRect zeilenPlatz();

// Sizes and places the notice now (its width decides its height).
void platzieren(QWidget *hinweis, double hoehe);

// Keeps the notice placed as dialogs come and go, from now on; a notice that was given before
// is only placed again.
void folgen(QWidget *hinweis, double hoehe);

// Whether the window is a notice: a window that never takes the focus.
bool istHinweis(const QWidget *fenster);

} // namespace Hinweislage

#pragma once

// Layout of the start screen and the order screen, computed once from the main window's
// client area.
namespace mdlAllgemein {

// Lays out (and so creates, hidden) frmTisch, frmTastenMenu1, frmSchnellwahltaste,
// frmTastenMenu2, frmRaum and frmLink; fills the key panel with its main keys.
void FensterPositionieren();

} // namespace mdlAllgemein

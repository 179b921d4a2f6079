#pragma once

// Layout of the menu-tree picker, created after start-up.
namespace mdlVerwalltung {

// frmkarteAuswahl exactly over the key panel.
void KarteAuswahlPositionieren();

} // namespace mdlVerwalltung

#pragma once

// Layout of the panes created after start-up, copied from the panes the start-up placed.
namespace mdlVerwalltung {

// frmStationen and its controls over the room plan's rectangle.
void StationenPositionieren();
// frmSpeisekarte over the room plan's rectangle: the group tree left, the dish list right.
void SpeisekartePositionieren();
// frmkarteAuswahl exactly over the key panel.
void KarteAuswahlPositionieren();

} // namespace mdlVerwalltung

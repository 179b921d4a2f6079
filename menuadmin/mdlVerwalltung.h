#pragma once

// Layout of the administration panes created after start-up: each takes the room plan's place.
namespace mdlVerwalltung {

// frmStationen and its controls over the room plan's rectangle.
void StationenPositionieren();
// frmSpeisekarte over the room plan's rectangle: the group tree left, the dish list right.
void SpeisekartePositionieren();

} // namespace mdlVerwalltung

#pragma once

#include <QString>

// The key handlers of the room plan and the order screen, run by their polls.
namespace mdlAPI {

// The room plan's handler: keypad digits into the table-number field, Delete empties it,
// Enter opens the typed table while the room plan is visible.
bool TischTasteAbfragen(int VarKeyCode, const QString &VarKeyName);
// The order screen's handler: order line, function keys and keypad keys.
bool BestellTasteAbfragen(int VarKeyCode, const QString &VarKeyName);

} // namespace mdlAPI

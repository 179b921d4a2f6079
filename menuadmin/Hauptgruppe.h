#pragma once

#include <QString>
#include <optional>

// The main group (IDWG) of a dish: where its product group hangs in the menu tree. Booking merges
// only drinks, and the turnover report counts drinks and food lines by it.
namespace Hauptgruppe {

inline const QString Getraenke = QStringLiteral("Getränke");
inline const QString Speisen = QStringLiteral("Speisen");

// "Getränke" for a group under the drinks root (or the root itself), "Speisen" for one under
// the food root (or that root); nothing for a name that is neither a group nor a root.
std::optional<QString> vonWarengruppe(const QString &wg);

} // namespace Hauptgruppe

#pragma once

#include <QString>
#include <optional>

// The rights questions of the whole system. Each reads the database when asked, so a right
// changed a moment ago counts at the next check. An empty answer (no staff row, or a database
// error after its message) grants nothing and locks nothing. An employee is named by his row
// (Kellner.ID): two names that compare equal never share rights.
namespace modRechte {

std::optional<bool> RechtPruefen(qint64 VarMitarbeiter, const QString &VarSchluessel);
std::optional<bool> StationsrechtPruefen(qint64 VarMitarbeiter, const QString &VarSpalte);
std::optional<bool> TischBesetzt(const QString &VarTisch);
std::optional<bool> TischGehoertKellner(const QString &VarTisch, const QString &VarKellner);

// Whether the signed-in waiter has the right; when not, the common notice says so.
bool AngemeldeterDarf(const QString &VarSchluessel);

// How callers read an answer: a permission only on true, a lock flag only on true.
inline bool erlaubt(const std::optional<bool> &antwort) { return antwort.value_or(false); }
inline bool gesperrt(const std::optional<bool> &antwort) { return antwort.value_or(false); }

} // namespace modRechte

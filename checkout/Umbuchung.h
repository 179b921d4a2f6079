#pragma once

#include <QString>
#include <functional>
#include <optional>

// Moving sent lines ("Alt") of OffeneTische between two tables: onto the bill "Zahlen" and back
// (checkout) and to another table (transfer). Every move is one transaction. The moves tell the
// user of problems themselves; the caller refreshes its grids in every case.
namespace Umbuchung {

// The checkout gathers whole tables by PLU, the transfer by PLU_ID; both name a missing line
// differently.
enum class Art { Kasse, Umbuchen };

// Shows the number pad for a quantity and answers what it left in TastenBasisAntwort.
using Anzahlfrage = std::function<QString()>;

inline const QString Zahlen = QStringLiteral("Zahlen");

// Every sent line of one table to another, merged into the first equal sent line of the target
// unless that line has extras. Answers true when lines moved.
bool AllesUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                   const QString &VarTischVon, const QString &VarTischNach);

// The first sent line with this article number and unit price, whole or (after asking) in part,
// merged into the first equal sent line of the target.
bool NurGerichtUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                        const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                        const QString &VarEPREIS, const Anzahlfrage &frage);

// An article line with all its extra lines (one RegID), whole or in part; never merged.
bool NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                        const QString &VarTischVon, const QString &VarTischNach,
                                        qint64 VarRegIDLokal, const Anzahlfrage &frage);

// The quantity asked on the number pad: nothing when cancelled; text that is no number gets a
// notice, a number too large for a quantity the overflow message.
std::optional<int> AnzahlLesen(const Anzahlfrage &frage);

} // namespace Umbuchung

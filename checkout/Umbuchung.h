#pragma once

#include "order/mdlDatenbanken.h"

#include <QString>
#include <QVariantList>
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
// A line on "Zahlen" keeps in this column the table it came from (written by the move that puts
// it there), so a checkout takes only its own table's lines and a crash leaves none unowned.
inline const QString VonTisch = QStringLiteral("VonTisch");
// No move merges a line beyond what one cancellation can take back.
inline constexpr qint64 MengeHoechstens = mdlDatenbanken::MengeHoechstens;

// The lines of a table of a station as the checkout sees them: on "Zahlen" only those that came
// from `herkunft`. For `WHERE`, with the values to bind.
struct Auswahl {
    QString bedingung;
    QVariantList parameter;
};
Auswahl TischZeilen(const QString &station, const QString &tisch, const QString &herkunft);

// Start-up, before the sign-in: every line left on "Zahlen" (the till ended while a checkout was
// open) back to the table it came from, all in one transaction. False when the database failed; the message was shown.
bool ZahlenZurueckbuchen();

// Every sent line of one table to another, merged into the first equal sent line of the target
// unless that line has extras. Between a table and its bill the checkout also moves the signed-in
// waiter's new lines whose ticket was never taken, as they are: they stay new, unmerged, until a
// settled bill takes them, and a bill left unsettled gives them back new. Answers true when lines
// moved.
bool AllesUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                   const QString &VarTischVon, const QString &VarTischNach);

// The first sent line with this article number and unit price, whole or (after asking) in part,
// merged into the first equal sent line of the target. neu: the first such new line the checkout
// moves (see AllesUmbuchen), never merged.
bool NurGerichtUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                        const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                        const QString &VarEPREIS, const Anzahlfrage &frage, bool neu = false);

// An article line with all its extra lines (one RegID), whole or in part; never merged.
bool NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                        const QString &VarTischVon, const QString &VarTischNach,
                                        qint64 VarRegIDLokal, const Anzahlfrage &frage);

// The quantity asked on the number pad: nothing when cancelled; text that is no number gets a
// notice, a number too large for a quantity the overflow message.
std::optional<int> AnzahlLesen(const Anzahlfrage &frage);

} // namespace Umbuchung

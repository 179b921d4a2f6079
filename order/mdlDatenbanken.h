#pragma once

#include "common/Betrag.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

// The order procedures on the open lines of a table (OffeneTische).
class Datenbank;

namespace mdlDatenbanken {

// What a booking came to; the screens ignore it, tests and callers that chain steps read it.
enum class Ergebnis {
    Gebucht,        // the line is stored
    NichtGefunden,  // no article of that number: "Gericht nicht gefunden"
    Ungueltig,      // quantity or price is not a number: the error message was shown
    Fehler,         // the database failed: the error message was shown
    Gesperrt        // the table is being sent: nothing is booked, nothing is said
};

// The largest quantity of a line: what one cancellation can take back (the number pad's limit).
inline constexpr qint64 MengeHoechstens = 32767;

// Whether one line of this unit price and quantity stays within the largest quantity and the
// largest amount: merges that would pass either keep their lines apart.
inline bool ZeilePasst(const Betrag &preis, qint64 menge)
{
    qint64 gesamt = 0;
    return menge <= MengeHoechstens && !__builtin_mul_overflow(preis.cent(), menge, &gesamt)
           && gesamt <= Betrag::SummeHoechstens.cent() && gesamt >= -Betrag::SummeHoechstens.cent();
}

// While a table is being sent nothing is booked on it by any path: a line booked during the wait
// for the printer would be committed as sent without being on a ticket. Held by TischSenden.
class Buchungssperre
{
public:
    Buchungssperre();
    ~Buchungssperre();
    Buchungssperre(const Buchungssperre &) = delete;
    Buchungssperre &operator=(const Buchungssperre &) = delete;
    static bool aktiv();
    // Whether a touch or key that books (named by `was`) is ignored now; an ignored one is
    // logged in the category pelde.buchung.
    static bool ignoriert(const char *was);
};

// An order line "3x12" split at its first lowercase x: quantity "3", rest "12".
// Without an x the quantity is "1" and the rest is the whole line.
struct Bestellzeile {
    QString menge;
    QString rest;
};
Bestellzeile ZeileTeilen(const QString &zeile);

// A quantity typed as digits. Throws Umwandlungsfehler 13 (not a number) or 6 (too large) as the
// old runtime numbered them; grenze is the largest value the receiving field holds.
int MengeLesen(const QString &text, qint64 grenze = 2147483647);

// Books an article of the menu by its number (Artikelgruppe.PLU) on a table; a new drink without
// extras adds to the table's new line of the same article. Shows the table's new lines afterwards.
Ergebnis ArtikelBuchen(const QString &VarPLU, const QString &VarStation, const QString &VarTisch,
                       const QString &VarMenge);

// Books a drink (998) or a dish (999) at an open price on the current table; drinks of equal price
// add to one new line. VarPreis is the unit price as text ("2,50").
Ergebnis ArtikelMitPreisBuchen(const QString &VarDrucker, const QString &VarPLU, const QString &VarMenge,
                               const QString &VarText, const QString &VarPreis);

// The order line booked as DatenFinden and DatenEintragen book it (the caption is that of the
// open-price key: "&Getränke" books a drink, any other a dish). An open-price amount of the wrong
// length or not made of digits books nothing and says nothing.
Ergebnis ZeileBuchen(const QString &zeile);
Ergebnis ZeileMitPreisBuchen(const QString &zeile, const QString &VarTastenText);

// The open-price amount of the order line: 2 to 5 digits of cents, else nothing.
std::optional<Betrag> PreisAusCent(const QString &cent);

// Sum of the table's lines for the grid's kind: every line in the view "Alt", only the new ones
// in "Neu"; nothing when the table has no such line.
std::optional<Betrag> TischSumme(const QString &VarStation, const QString &VarTisch, const QString &VarArt);

// Extras of a dish line (the dish's ID): whether an extra of that number is attached already
// (nothing after a database error), and writing the chosen extras under the dish in one step.
std::optional<bool> ExtraGewaehlt(qint64 VarRegID, const QString &VarPLU);
Ergebnis ExtrasEintragen(qint64 VarID, const QStringList &VarPLUs);

// ---- leaving a table and cancelling

// The commit of the waiter's new lines on a table: they become sent lines of the table's owner
// (the waiter of its first sent line, else the committing waiter), merged into a sent line of the
// same article and unit price without extras. Lines whose ticket is still on its way (a print record
// has them) stay as they are: their record sends them. One transaction.
Ergebnis NeueZeilenSenden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner);
// The same inside the caller's transaction, leaving out the lines of these IDs.
void NeueZeilenSenden(Datenbank &db, const QString &VarStation, const QString &VarTisch, const QString &VarKellner,
                      const QSet<qint64> &ausser);
// The same for the new lines of these IDs, inside the caller's transaction (a ticket's record is
// settled with them). Throws Laufzeitfehler.
void ZeilenSenden(Datenbank &db, const QList<qint64> &ids);
// Moves the pending cancellations of these IDs into Stornos, inside the caller's transaction.
void StornosSenden(Datenbank &db, const QList<qint64> &ids);
// Whether the waiter has new lines, or any lines, on the table; nothing after a database error.
std::optional<bool> NeueZeilenVorhanden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner);
std::optional<bool> ZeilenVorhanden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner);
// Whether the table holds lines not sent yet, of any waiter: what its next send prints.
std::optional<bool> WartendeZeilen(const QString &VarStation, const QString &VarTisch);
// Whether the article of that number may get extras; nothing after a database error.
std::optional<bool> ExtraErlaubt(const QString &VarPLU);

// The cancellation quantity as the number pad answered it: nothing ends the cancellation.
using MengeFragen = std::function<QString()>;

// Cancels one line (its ID) of the kind the grid shows ("Neu": reduced or deleted; "Alt": also a
// pending cancellation in StornosTemporaer), asking the quantity where the line holds more than one.
Ergebnis ZeileStornieren(qint64 VarID, const QString &VarArt, const MengeFragen &fragen);
// Cancels a dish with all its extras (their RegID) into StornosTemporaer, whatever their state.
Ergebnis GruppeStornieren(qint64 VarRegID);
// Moves the pending cancellations of the table into Stornos but those whose note is still on its
// way. Another table's cancellations wait for their own note.
Ergebnis StornosVerschieben(const QString &VarStation, const QString &VarTisch);
// The same inside the caller's transaction, leaving out the cancellations of these IDs.
void StornosVerschieben(Datenbank &db, const QString &VarStation, const QString &VarTisch, const QSet<qint64> &ausser);

// "&Storno" on the grid's current row, with the number pad for the quantity.
void PositionStornieren(const QString &VarID, const QString &VarPLU, const QString &VarEPreis);
void PositionMitExtrasStornieren(const QString &VarRegID);

// The item grid of the order screen: the lines of the current table of one kind ("Alt", "Neu").
void TischAnzeigen(const QString &VarTisch, const QString &VarArt);
void TischSummeAnzeigen(const QString &VarArt);

} // namespace mdlDatenbanken

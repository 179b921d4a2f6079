#pragma once

#include "common/Betrag.h"

#include <QString>
#include <optional>

// Settling a bill: the lines of one table of the current station become an archived bill under
// the next bill number (RechnungDetails, Rechnungsuebersicht) and leave OffeneTische, all in one
// transaction. ReportAbrechnung and ReportRechnung both expose it as RechnungDetails.
namespace Abschluss {

enum class Zahlart { Bar, Karte, Gutschein, Andere };

// "BAR", "KARTE", "GUTSCHEIN" alone or followed by "  Nr " and the voucher number; exact.
Zahlart ZahlartAus(const QString &VarZahlungsart);

// A voucher amount as the waiter types it: digits, optionally a comma and one or two decimals.
std::optional<Betrag> Gutscheinbetrag(const QString &text);

// Whether the bill can be settled: every line's amounts, and for a voucher the amount. Shows why
// not and answers false; an empty bill passes (its document then finds no lines). Called before
// the bill's document prints.
bool Pruefen(const QString &TischRechnung, const QString &VarZahlungsart, const QString &VarGutscheinBetragLokal);

// The settlement. Answers true when the bill is archived; otherwise a message has said why and
// nothing has changed. druckauftrag: the print record of its document, which learns the bill's
// number in the same transaction. New lines the bill takes (never printed) leave a stored notice
// with it (Druckauftrag::hinweiseZeigen tells it).
bool RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                     const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                     const QString &VarBeleg, qint64 druckauftrag = 0);

} // namespace Abschluss

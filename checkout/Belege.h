#pragma once

#include "common/Bericht.h"
#include "common/Betrag.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Datensatz;

// What the bill documents (receipt, invoice, interim bill) share: their rows with the VAT of
// every line, the logo, the layout of the receipt roll and the error message of a failed print.
namespace Belege {

inline const QString Logo = QStringLiteral("\\Logos\\Logo_Lokal.emf");
inline const QString Waehrung = QStringLiteral("#.##0,00 \"\u20AC\"");
inline const QString Zahl = QStringLiteral("#####0.00");
// The VAT label's width; its text, a little wider in the font that stands in for Tahoma, takes
// the free room beside it.
inline constexpr int MwStBreite = 2265;

// The document's rows from lines with Gericht, EPREIS and Menge (other columns pass through):
// Einzelpreis, SummeMenge and SummeBrutto = Menge x EPREIS; and the net and VAT of the whole bill
// in the sum fields FunktionSummeNetto and FunktionSummeMwSt, in whole cents, so that they add up
// to the total printed. Throws Umwandlungsfehler 13 for a price that is no amount, 6 on overflow.
void datenSetzen(Bericht &b, const Datensatz &zeilen);
// Fills two sum fields without a column with the net and the VAT of a gross amount, each in its
// field's format: net + VAT is the gross amount to the cent.
void nettoSetzen(Bericht &b, Betrag brutto, const QString &netto, const QString &mwst);

// The logo is read at every binding: a missing or unreadable file is a print failure.
void logoPruefen();

// The date and time of printing as the documents write it.
QString jetzt();

// Header, detail band and totals of the receipt and the invoice (they differ only in a few
// places). titel: "Abrechnung" or "Rechnung".
void belegAufbauen(Bericht &b, int breite, int kopfHoehe, const QString &titel, int bedankenOben);

// The payment kind as printed beside the total: "BAR", "KARTE" or "GUTSCHEIN" (also for a
// voucher with its number or cash rest), nothing for a text that is no kind.
QString zahlungsartText(const QString &art);

// What a bill was paid with: its kind, and for a voucher both parts as stored (the cash part is
// negative when the voucher was worth more than the bill: the change paid out).
struct Zahlung {
    QString art; // as the checkout or the overview writes it
    std::optional<Betrag> gutschein, bar;
};
// The payment at a settlement: the payment text, the voucher amount as typed and the total.
Zahlung zahlung(const QString &art, const QString &gutschein, Betrag gesamt);
// The payment of an archived bill, as changed in the overview or else as it was settled.
Zahlung zahlungDerRechnung(qint64 regNr);
// The kind beside the total and, for a voucher with a cash rest or change, each part below it.
void zahlungSetzen(Bericht &b, const Zahlung &z);
// The total of the lines as the documents add it (Menge x EPREIS).
Betrag summe(const Datensatz &zeilen);

// The common error message for a failed document.
void fehlerZeigen(const DruckFehler &f);

// Binds a document to the lines read and lets the caller fill and print it; false when there
// are no lines. A database failure shows its message (the lines were still found); a print
// failure (DruckFehler) goes to the caller, which tells it with the document it concerns.
bool binden(Bericht &b, const std::function<Datensatz()> &lesen,
            const std::function<void(const Datensatz &)> &ausfuellen);

// The lines of a table of the current station as the bill documents list them (drinks first).
Datensatz tischZeilen(const QString &tisch);
// The lines of an archived bill; the number as chosen in the bill overview, nothing when it is
// no number (no bill chosen).
std::optional<qint64> rechnungsnummer(const QVariant &wert);
Datensatz rechnungZeilen(qint64 regNr);

// The header lines: print date, station and table, the waiter line and the firm's address.
void kopfSetzen(Bericht &b, const QString &station, const QString &tisch, const QString &kellnerZeile);

} // namespace Belege

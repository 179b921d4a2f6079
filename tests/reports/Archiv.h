#pragma once

#include "common/Betrag.h"
#include "common/Datenbank.h"

#include <QString>

// Rows of the line and bill tables as the order entry and the settlement leave them.
namespace Archiv {

// A line of OffeneTische, RechnungDetails (with bill number) or Stornos.
inline void zeile(const QString &tabelle, const QString &kellner, const QString &gpreis, const QString &datum,
                  const QString &idwg = QStringLiteral("Getränke"), qint64 regNr = 0)
{
    if (tabelle == QLatin1String("RechnungDetails"))
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, Menge, PLU, Gericht, "
                           "EPREIS, GPREIS, Datum, Zeit) VALUES (?, 'Gastraum', '12', ?, ?, 1, '17', 'Pils', ?, ?, ?, '12:00:00')"),
            {regNr, kellner, idwg, gpreis, gpreis, datum});
    else
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO %1 (Kellner, Station, Tisch, IDWG, PLU, Menge, Menge_Text, Gericht, EPREIS, GPREIS, "
                           "Datum, Zeit) VALUES (?, 'Gastraum', '12', ?, '17', ?, ?, 'Pils', ?, ?, ?, '12:00')")
                .arg(tabelle),
            {kellner, idwg, tabelle == QLatin1String("Stornos") ? -1 : 1,
             tabelle == QLatin1String("Stornos") ? QStringLiteral("-1x") : QStringLiteral("1x"), gpreis, gpreis, datum});
}

// A settled bill: its overview row with the total of its lines, and one line per price.
inline void rechnung(qint64 regNr, const QString &datum, const QString &kellner, const QString &bar,
                     const QString &karte, const QString &gutschein, const QStringList &preise)
{
    Betrag gesamt;
    for (const QString &p : preise)
        gesamt += Betrag::ausText(p);
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, "
                       "GUTSCHEIN, Beleg, Gesamt) VALUES (?, ?, '12:00:00', 'Gastraum', ?, '12', ?, ?, ?, 'Peldenbon', ?)"),
        {regNr, datum, kellner, bar, karte, gutschein, gesamt.text()});
    for (const QString &p : preise)
        zeile(QStringLiteral("RechnungDetails"), kellner, p, datum, QStringLiteral("Getränke"), regNr);
}

} // namespace Archiv

#pragma once

#include <QList>
#include <QString>

// A menu of real length with the largest figures the till holds, for the layout walk and the
// document test: names of 60 characters with and without blanks, eight-digit article numbers,
// the largest quantity, unit price, line amount and bill total, and cancellations of them.
namespace LangeKarte {

// The till's limits (Betrag::PreisHoechstens, Betrag::SummeHoechstens) and the largest quantity.
inline const QString PreisHoechstens = QStringLiteral("99999,99");
inline const QString SummeHoechstens = QStringLiteral("999999999,99");
constexpr qint64 MengeHoechstens = 32767;

// 60 characters each.
inline const QString Wein = QStringLiteral("Spätburgunder Weißherbst Qualitätswein trocken, Baden 0,25 l");
inline const QString Fruehstueck = QStringLiteral("Weißwurstfrühstück mit Brezel, süßem Senf und Weißbier 0,5 l");
inline const QString Wort = QStringLiteral("Schwarzwälderkirschtortenstückmitsahnehäubchenundkirschgeist");

inline const QString Gruppe = QStringLiteral("Frühstück und Wein");

struct Posten {
    QString plu;      // empty: an extra of the dish before it
    qint64 menge;
    QString gericht;
    QString epreis;
    QString gpreis;
    QString idwg;     // "Getränke" or "Speisen"
};

// The lines of one table. Their amounts add up to SummeHoechstens; a line amount reaches
// 999.990.187,07 and its cancellation -999.990.187,07, a unit price 99.999,99 and -99.999,99.
QList<Posten> posten();

// Writes the lines into OffeneTische, StornosTemporaer or Stornos (an extra joins the dish before
// it) and answers their IDs.
QList<qint64> buchen(const QString &tabelle, const QString &station, const QString &tisch,
                     const QString &bondrucker = QStringLiteral("Küchendrucker"),
                     const QString &details = QStringLiteral("Alt"), const QString &datum = QStringLiteral("2026-12-14"));

// A settled bill of the lines under this number (RechnungDetails and Rechnungsuebersicht, paid
// in cash) and their cancellations in Stornos.
void abrechnen(qint64 regNr, const QString &station, const QString &tisch,
               const QString &datum = QStringLiteral("2026-12-14"));

// The group with its dishes and extras under these names, and a main key with their article keys
// (the names as key captions, two to a row).
void speisekarte();

} // namespace LangeKarte

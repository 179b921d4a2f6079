#pragma once

#include <QList>
#include <QString>

// A menu of real length with the largest figures the till holds, for the layout walk and the
// document test: names of 60 characters with and without blanks, eight-digit article numbers,
// the largest quantity, unit price, line amount and bill total, and cancellations of them; names
// that differ only at their end, long words beside large figures, and a long waiter's name.
namespace LangeKarte {

// The till's limits (Betrag::PreisHoechstens, Betrag::SummeHoechstens) and the largest quantity.
inline const QString PreisHoechstens = QStringLiteral("99999,99");
inline const QString SummeHoechstens = QStringLiteral("999999999,99");
constexpr qint64 MengeHoechstens = 32767;

// 60 characters each.
inline const QString Wein = QStringLiteral("Spätburgunder Weißherbst Qualitätswein trocken, Baden 0,25 l");
inline const QString Fruehstueck = QStringLiteral("Weißwurstfrühstück mit Brezel, süßem Senf und Weißbier 0,5 l");
inline const QString Wort = QStringLiteral("Schwarzwälderkirschtortenstückmitsahnehäubchenundkirschgeist");

// Told apart only by their ends.
inline const QString WeinKlein =
    QStringLiteral("Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,2 l");
inline const QString WeinGross =
    QStringLiteral("Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl 2021 – 0,5 l");
inline const QString MitPommes = QStringLiteral("Schweinerückensteakmedaillons in Pfefferrahmsoße mit Pommes");
inline const QString MitSpaetzle = QStringLiteral("Schweinerückensteakmedaillons in Pfefferrahmsoße mit Spätzle");
// Long words that fit the roll, beside large figures.
inline const QString Auslese = QStringLiteral("Trockenbeerenauslese");
inline const QString Roester = QStringLiteral("Zwetschgenröster – halbe Portion");

// Who settled the bills and booked the cancellations.
inline const QString Kellner = QStringLiteral("Maximiliane-Josephine von Hohenzollern-Sigmaringen");

// A second waiter of a long double name.
inline const QString KellnerZwei = QStringLiteral("Hans-Jürgen Müller-Lüdenscheidt-Großkopf");

inline const QString Gruppe = QStringLiteral("Schmankerl aus der Region, Frühstück und Wein");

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
// Each of the names told apart by their ends has a cancellation of its own.
QList<Posten> posten();

// Writes the lines into OffeneTische, StornosTemporaer or Stornos (an extra joins the dish before
// it) and answers their IDs.
QList<qint64> buchen(const QString &tabelle, const QString &station, const QString &tisch,
                     const QString &bondrucker = QStringLiteral("Küchendrucker"),
                     const QString &details = QStringLiteral("Alt"), const QString &datum = QStringLiteral("2026-12-14"),
                     const QString &kellner = QStringLiteral("Chef"));

// A settled bill of the lines under this number (RechnungDetails and Rechnungsuebersicht, paid
// in cash, settled by Kellner) and their cancellations in Stornos, booked by Kellner.
void abrechnen(qint64 regNr, const QString &station, const QString &tisch,
               const QString &datum = QStringLiteral("2026-12-14"));

// The group with its dishes and extras under these names, and a main key with their article keys
// (the names as key captions, five to a row).
void speisekarte();

// Kellner and KellnerZwei as employees, with a long town, street and e-mail address.
void kellner();

} // namespace LangeKarte

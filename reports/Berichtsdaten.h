#pragma once

#include "common/Bericht.h"
#include "common/Betrag.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

class QDateEdit;

// What the waiter and turnover reports share: the days they are given, their header, and the
// scratch table AktuellesBericht they stage their figures in.
namespace Berichtsdaten {

// A day given as a date, a date and time, or date text ("dd.MM.yyyy", also "yyyy-MM-dd"); an
// invalid date for anything else.
QDate tag(const QVariant &wert);
// The regional short date form.
QString text(const QDate &tag);
// The header's date: the day alone, or "von " first " bis " last.
QString zeitraum(const QVariant &VarDatum1, const QVariant &VarDatum2);

// Logo Symbol1, lblAdresse, the title lblTagesumsatz and lblDatum of a report header.
struct Kopf {
    int hoehe;
    QRect symbol;
    QRect adresse;
    QRect titel;
    QRect datum;
};
// The report's width and font come with the header: every one of these reports is an 80 mm roll
// in Arial.
Bericht::Bereich &kopfAnlegen(Bericht &b, const Kopf &k, const QString &titel);
// Address line and date range of the header; throws DruckFehler when the logo is unusable.
void kopfFuellen(Bericht &b, const QVariant &VarDatum1, const QVariant &VarDatum2);

// One row of AktuellesBericht; an empty amount stays null.
struct Zeile {
    QString kellner;
    std::optional<Betrag> offen;
    std::optional<Betrag> kassiert;
    std::optional<Betrag> stornos;
};
// Replaces the rows of AktuellesBericht with these, in one transaction, and answers the table as
// read again (Kellner, Offen, Kassiert, Stornos in stored order). Throws DatenbankFehler.
Datensatz staffeln(const QVector<Zeile> &zeilen);
// Sum of Offen and of Kassiert over AktuellesBericht; an empty sum is 0.
Betrag summeOffenUndKassiert();

// A sum of amounts as the database answers it (cents), or nothing for an empty sum.
std::optional<Betrag> betrag(const QVariant &cent);

// The date pickers of a range: a day after today becomes today, then the other picker follows
// so that the first day is not after the last.
void zeitraumPruefen(QDateEdit *von, QDateEdit *bis, bool vonGeaendert);

// A report document is placed over the reports page once, when it is created.
void platzieren(Bericht &b);

} // namespace Berichtsdaten

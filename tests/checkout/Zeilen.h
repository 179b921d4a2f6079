#pragma once

// Open lines for the checkout tests, written and read back in a compact form:
//   "17 2 2,90"       article 17, quantity 2, unit price 2,90, sent, no extras
//   "110 1 15,90 E"   with extras (Extra "Ja")
//   "17 1 2,90 N"     not sent yet (TischDetails "Neu")
//   "+155 1 ,80"      extra line of extra 155 (no PLU, Extra "Ja"), grouped with the line before
// Read back each line also shows its total: "17 2 2,90 = 5,80".
// A line on "Zahlen" comes from the open table (Programmzustand::AktuellerTisch).

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Programmzustand.h"

#include <QStringList>

namespace Zeilen {

inline qint64 anlegen(const QString &station, const QString &tisch, const QString &spez,
                      const QString &kellner = QStringLiteral("Chef"), qint64 regId = 0,
                      const QString &datum = QStringLiteral("2026-12-14"))
{
    const QStringList t = spez.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool extraZeile = t.at(0).startsWith(QLatin1Char('+'));
    const QString nummer = extraZeile ? t.at(0).mid(1) : t.at(0);
    const qint64 menge = t.at(1).toLongLong();
    const QString preis = t.at(2);
    const bool mitExtras = extraZeile || t.contains(QStringLiteral("E"));
    const bool neu = t.contains(QStringLiteral("N"));
    Datenbank &db = Datenbank::instanz();
    db.ausfuehren(
        QStringLiteral("INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, Stationsdrucker, "
                       "Bondrucker, IDWG, WG, PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, Extra, "
                       "Kommentar, Datum, Zeit) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {regId, kellner, station, tisch, neu ? QStringLiteral("Neu") : QStringLiteral("Alt"),
         QStringLiteral("kein Drucker"), QStringLiteral("Thekendrucker"), QStringLiteral("Getränke"),
         QStringLiteral("Bier"), extraZeile ? QString() : nummer, nummer, menge,
         extraZeile ? QString() : QString::number(menge) + QLatin1Char('x'),
         extraZeile ? QStringLiteral("+ %1x Extra %2").arg(menge).arg(nummer) : QStringLiteral("Artikel ") + nummer,
         preis, (Betrag::ausText(preis) * menge).text(), mitExtras ? QStringLiteral("Ja") : QStringLiteral("Nein"),
         QStringLiteral("Nein"), datum, QStringLiteral("11:00:00")});
    const qint64 id = db.letzteId();
    if (regId == 0)
        db.ausfuehren(QStringLiteral("UPDATE OffeneTische SET RegID = ? WHERE ID = ?"), {id, id});
    if (tisch == QLatin1String("Zahlen"))
        db.ausfuehren(QStringLiteral("UPDATE OffeneTische SET VonTisch = ? WHERE ID = ?"),
                      {Programmzustand::AktuellerTisch, id});
    return id;
}

// Several lines; an extra line joins the group of the article line before it.
inline QList<qint64> anlegen(const QString &station, const QString &tisch, const QStringList &spezen)
{
    QList<qint64> ids;
    qint64 gruppe = 0;
    for (const QString &s : spezen) {
        const bool extraZeile = s.startsWith(QLatin1Char('+'));
        const qint64 id = anlegen(station, tisch, s, QStringLiteral("Chef"), extraZeile ? gruppe : 0);
        if (!extraZeile)
            gruppe = id;
        ids << id;
    }
    return ids;
}

// The lines of a table in ID order, in the compact form.
inline QStringList lesen(const QString &station, const QString &tisch)
{
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT * FROM OffeneTische WHERE Station = ? AND Tisch = ? ORDER BY ID"), {station, tisch});
    QStringList l;
    for (int i = 0; i < ds.anzahl(); ++i) {
        const QString plu = ds.wert(i, QStringLiteral("PLU")).toString();
        QString s = plu.isEmpty() ? QLatin1Char('+') + ds.wert(i, QStringLiteral("PLU_ID")).toString() : plu;
        s += QLatin1Char(' ') + ds.wert(i, QStringLiteral("Menge")).toString() + QLatin1Char(' ')
             + ds.wert(i, QStringLiteral("EPREIS")).toString();
        if (!plu.isEmpty() && ds.wert(i, QStringLiteral("Extra")).toString() == QLatin1String("Ja"))
            s += QStringLiteral(" E");
        if (ds.wert(i, QStringLiteral("TischDetails")).toString() == QLatin1String("Neu"))
            s += QStringLiteral(" N");
        s += QStringLiteral(" = ") + ds.wert(i, QStringLiteral("GPREIS")).toString();
        l << s;
    }
    return l;
}

inline QStringList liste(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace Zeilen

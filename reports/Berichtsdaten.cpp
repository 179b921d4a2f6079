/*
 * Prepares report data: reads dates from database values or text, words the header's period,
 * builds and fills the report header, stages waiter rows in AktuellesBericht and keeps a from/to
 * date pair ordered. kopfAnlegen creates the header elements by name, and kopfFuellen sets the
 * texts of lblAdresse and lblDatum, so the header must be created first.
 */
#include "reports/Berichtsdaten.h"

#include "checkout/Belege.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Hauptfenster.h"
#include "common/Uhr.h"
#include "reports/frmBerichte.h"

#include <QDateEdit>
#include <QSignalBlocker>

namespace Berichtsdaten {

QDate tag(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().date();
    // The text is cut to its first 10 characters, so a trailing time is dropped; day.month.year is
    // tried before ISO, and an invalid date is returned when neither fits.
    const QString t = wert.toString().trimmed().left(10);
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d;
}

QString text(const QDate &tag)
{
    return tag.toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeitraum(const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    const QDate von = tag(VarDatum1), bis = tag(VarDatum2);
    // A one-day period prints only that date; two invalid dates also compare equal and print an
    // empty text.
    if (von == bis)
        return text(von);
    return QStringLiteral("von ") + text(von) + QStringLiteral(" bis ") + text(bis);
}

Bericht::Bereich &kopfAnlegen(Bericht &b, const Kopf &k, const QString &titel)
{
    using B = Bericht;
    const QString arial = QStringLiteral("Arial");
    b.breiteSetzen(3815);
    b.schriftSetzen(B::schriftart(arial, 11.25));
    B::Bereich &kopf = b.bereichAnlegen(B::Berichtskopf, QStringLiteral("Bereich4"), k.hoehe);
    kopf.bild(QStringLiteral("Symbol1"), k.symbol, Belege::Logo);
    kopf.bezeichnung(QStringLiteral("lblAdresse"), k.adresse, {}, B::schriftart(arial, 8.25), Qt::AlignHCenter).waechst =
        true; // a long address wraps and pushes the header down
    kopf.bezeichnung(QStringLiteral("lblTagesumsatz"), k.titel, titel, B::schriftart(arial, 14.25, true),
                     Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblDatum"), k.datum, {}, B::schriftart(arial, 9.75, true), Qt::AlignHCenter);
    return kopf;
}

void kopfFuellen(Bericht &b, const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    Belege::logoPruefen();
    b.element(QStringLiteral("lblAdresse")).text = Einstellungen::wert(Einstellungen::Firmenadresse);
    b.element(QStringLiteral("lblDatum")).text = zeitraum(VarDatum1, VarDatum2);
}

namespace {

QVariant wert(const std::optional<Betrag> &b)
{
    // A missing amount is stored as NULL rather than as zero.
    return b ? QVariant(b->text()) : QVariant();
}

} // namespace

Datensatz staffeln(const QVector<Zeile> &zeilen)
{
    Datenbank &db = Datenbank::instanz();
    Transaktion t;
    // The table is emptied first so it holds only the rows passed in, and the rowid ordering below
    // returns them in the order given.
    db.ausfuehren(QStringLiteral("DELETE FROM AktuellesBericht"));
    for (const Zeile &z : zeilen)
        db.ausfuehren(QStringLiteral("INSERT INTO AktuellesBericht (Kellner, Offen, Kassiert, Stornos) VALUES (?,?,?,?)"),
                      {z.kellner.isNull() ? QVariant() : QVariant(z.kellner), wert(z.offen), wert(z.kassiert),
                       wert(z.stornos)});
    t.commit();
    return db.abfrage(QStringLiteral("SELECT Kellner, Offen, Kassiert, Stornos FROM AktuellesBericht ORDER BY rowid"));
}

Betrag summeOffenUndKassiert()
{
    const Datensatz s = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT SUM(BETRAG(Offen)) AS Summe1, SUM(BETRAG(Kassiert)) AS Summe2 FROM AktuellesBericht"));
    // The open and cashed totals are summed separately and then added as amounts.
    return Betrag(s.zahl(QStringLiteral("Summe1"))) + Betrag(s.zahl(QStringLiteral("Summe2")));
}

std::optional<Betrag> betrag(const QVariant &cent)
{
    // The database answers an empty sum as an empty value.
    if (!cent.isValid() || cent.isNull() || cent.toString().isEmpty())
        return std::nullopt;
    return Betrag(cent.toLongLong());
}

// Keeps the pair valid after one edit: the changed field is capped at today, then the other field
// is moved to it if the two would cross. With the end on the 5th, setting the start to the 9th
// also sets the end to the 9th.
void zeitraumPruefen(QDateEdit *von, QDateEdit *bis, bool vonGeaendert)
{
    // Both fields' signals are blocked so the corrections made by setDate do not re-enter this
    // check.
    const QSignalBlocker a(von), b(bis);
    QDateEdit *geaendert = vonGeaendert ? von : bis;
    if (geaendert->date() > Uhr::heute())
        geaendert->setDate(Uhr::heute());
    if (von->date() > bis->date())
        (vonGeaendert ? bis : von)->setDate(geaendert->date());
}

void platzieren(Bericht &b)
{
    if (Hauptfenster::instanz())
        frmBerichte::instanz()->BerichtePositionieren(b);
}

} // namespace Berichtsdaten

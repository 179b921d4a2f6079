/*
 * Builds the daily-turnover layout once: a header with column titles, one detail row per day, and
 * a footer with net, VAT and gross. BerichtUmsatzDetails sums the settled cents of BerichtTage per
 * date over an inclusive range. It turns each date into a row of weekday abbreviation, date text
 * and gross text, while adding every day into one total. That total feeds the net and VAT footer
 * fields through Belege::nettoSetzen before the header is filled and the report printed. Database
 * and print errors are caught and shown.
 */
#include "reports/ReportUmsatzberichtDetails.h"

#include "checkout/Belege.h"
#include "common/Berichtsindizes.h"
#include "common/Datenbank.h"
#include "reports/Berichtsdaten.h"

ReportUmsatzberichtDetails &ReportUmsatzberichtDetails::instanz()
{
    static ReportUmsatzberichtDetails r;
    return r;
}

ReportUmsatzberichtDetails::ReportUmsatzberichtDetails() : m_bericht(QStringLiteral("ReportUmsatzberichtDetails"))
{
    using B = Bericht;
    const QString arial = QStringLiteral("Arial");
    // Number format for the day amounts and the net and VAT sums; the gross sum uses
    // Belege::Waehrung instead.
    const QString zahl = QStringLiteral("#####0.#0");
    B::Bereich &k = Berichtsdaten::kopfAnlegen(
        m_bericht, {2535, {0, 0, 3360, 500}, {0, 1065, 3800, 225}, {0, 1485, 3800, 390}, {0, 1890, 3800, 225}},
        QStringLiteral("Umsatzbericht"));
    // kopfAnlegen hands back the header band, so the column titles are added beneath its standard
    // elements.
    k.bezeichnung(QStringLiteral("lblTag"), {0, 2280, 1065, 240}, QStringLiteral("Tag"), B::schriftart(arial, 11.25, true));
    k.bezeichnung(QStringLiteral("lblDatumtaeglich"), {1335, 2280, 870, 225}, QStringLiteral("Datum"),
                  B::schriftart(arial, 11.25, true));
    k.bezeichnung(QStringLiteral("lblUmsatz"), {2655, 2280, 1125, 225}, QStringLiteral("Umsatz"),
                  B::schriftart(arial, 11.25, true), Qt::AlignRight);
    B::Bereich &d = m_bericht.bereichAnlegen(B::Detail, QStringLiteral("Bereich1"), 375);
    d.textfeld(QStringLiteral("txtTag"), {0, 0, 1080, 240}, QStringLiteral("Tag"), B::schriftart(arial, 11.25));
    d.textfeld(QStringLiteral("txtDatum"), {1185, 0, 1110, 240}, QStringLiteral("Datum"), B::schriftart(arial, 11.25));
    // Bound to the column "Brutto" that BerichtUmsatzDetails passes to datenSetzen; the names must
    // match.
    d.textfeld(QStringLiteral("txtUmsatzTaeglich"), {2685, 0, 1110, 240}, QStringLiteral("Brutto"),
               B::schriftart(arial, 11.25), Qt::AlignRight, zahl);
    B::Bereich &f = m_bericht.bereichAnlegen(B::Berichtsfuss, QStringLiteral("Bereich5"), 1455);
    f.linie(QStringLiteral("Linie1"), {15, 0, 3800, 0});
    f.bezeichnung(QStringLiteral("lblNetto"), {0, 75, 1125, 240}, QStringLiteral("Netto"), B::schriftart(arial, 11.25));
    // Net and VAT of the whole range, as the turnover report reckons them: filled at each print.
    f.summe(QStringLiteral("FunktionNetto"), {2655, 75, 1125, 240}, QString(), B::schriftart(arial, 11.25),
            Qt::AlignRight, zahl);
    f.bezeichnung(QStringLiteral("lblMwSt"), {0, 330, 1155, 240}, QStringLiteral("MwSt. 19%"), B::schriftart(arial, 11.25));
    f.summe(QStringLiteral("FunktionMwSt"), {2700, 330, 1095, 240}, QString(), B::schriftart(arial, 11.25),
            Qt::AlignRight, zahl);
    f.bezeichnung(QStringLiteral("lblGesamtUmsatz"), {0, 800, 1905, 330}, QStringLiteral("Gesamt Umsatz"),
                  B::schriftart(arial, 12, true));
    // Unlike the net and VAT fields above, this one names the "Brutto" column that the detail rows
    // carry.
    f.summe(QStringLiteral("FunktionBrutto"), {2640, 800, 1155, 330}, QStringLiteral("Brutto"),
            B::schriftart(arial, 11.25, true), Qt::AlignRight, Belege::Waehrung);
    Berichtsdaten::platzieren(m_bericht);
}

void ReportUmsatzberichtDetails::BerichtUmsatzDetails(const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    // Indexed by dayOfWeek() - 1: Qt gives 1 for Monday through 7 for Sunday, so a Wednesday (3)
    // reads "Mi".
    static const char *const wochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    try {
        Berichtsindizes::nachtragen();
        // Only dates that have settled lines get a row, in date order; a day without sales leaves
        // no gap line.
        const Datensatz tage = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Datum, SUM(Cent) AS Cent FROM BerichtTage "
                           "WHERE Datum >= ? AND Datum <= ? GROUP BY Datum ORDER BY Datum"),
            {Berichtsdaten::tag(VarDatum1), Berichtsdaten::tag(VarDatum2)});
        QVector<QVector<QVariant>> zeilen;
        // The total is added up from the exact cent values of each day, not from the rounded row
        // texts.
        Betrag gesamt;
        for (int i = 0; i < tage.anzahl(); ++i) {
            const QDate tag = Berichtsdaten::tag(tage.wert(i, 0));
            const Betrag brutto(tage.wert(i, 1).toLongLong());
            gesamt += brutto;
            // An invalid date would make dayOfWeek() return 0 and index out of range, hence the
            // isValid check that leaves the weekday empty.
            zeilen.append({tag.isValid() ? QString::fromLatin1(wochentage[tag.dayOfWeek() - 1]) : QString(),
                           Berichtsdaten::text(tag), brutto.text()});
        }
        // Column names must equal the bindings of txtTag, txtDatum and txtUmsatzTaeglich.
        m_bericht.datenSetzen({QStringLiteral("Tag"), QStringLiteral("Datum"), QStringLiteral("Brutto")}, zeilen);
        // Net and VAT are derived from the range total and written into the two footer fields that
        // have no column.
        Belege::nettoSetzen(m_bericht, gesamt, QStringLiteral("FunktionNetto"), QStringLiteral("FunktionMwSt"));
        Berichtsdaten::kopfFuellen(m_bericht, VarDatum1, VarDatum2);
        // Always printed at once, with no preview.
        m_bericht.drucken();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
}

/*
 * Builds the turnover report layout once, in a function-local static, and fills and prints it on
 * each call of BerichtUmsatz. The settled cents of BerichtTage over an inclusive date range are
 * split into drinks and everything else. Both sums are staged through Berichtsdaten::staffeln, and
 * the gross is read back from the staged data and split into net and VAT for the footer labels.
 * Database errors (Laufzeitfehler) and print errors (DruckFehler) are caught and shown, so no
 * exception reaches the caller.
 */
#include "reports/ReportUmsatzbericht.h"

#include "checkout/Belege.h"
#include "common/Berichtsindizes.h"
#include "common/Datenbank.h"
#include "reports/Berichtsdaten.h"

// Only the first call constructs the layout; every later run reuses the same document and
// overwrites its data and footer texts.
ReportUmsatzbericht &ReportUmsatzbericht::instanz()
{
    static ReportUmsatzbericht r;
    return r;
}

ReportUmsatzbericht::ReportUmsatzbericht() : m_bericht(QStringLiteral("ReportUmsatzbericht"))
{
    using B = Bericht;
    const QString arial = QStringLiteral("Arial");
    Berichtsdaten::kopfAnlegen(m_bericht, {2265, {0, 0, 3800, 500}, {0, 1065, 3800, 225}, {0, 1476, 3800, 396},
                                           {0, 1890, 3390, 225}},
                               QStringLiteral("Umsatzbericht"));
    // The two detail fields are bound to the staged columns "Offen" and "Kassiert", which in this
    // report carry drinks and food.
    B::Bereich &d = m_bericht.bereichAnlegen(B::Detail, QStringLiteral("Bereich1"), 720);
    d.bezeichnung(QStringLiteral("lblOffen"), {30, 15, 2070, 240}, QStringLiteral("Umsatz Getränke"), B::schriftart(arial, 11.25));
    d.textfeld(QStringLiteral("txtOffen"), {2670, 15, 1125, 240}, QStringLiteral("Offen"), B::schriftart(arial, 11.25),
               Qt::AlignRight, Belege::Zahl);
    d.bezeichnung(QStringLiteral("lblKassiert"), {30, 330, 2040, 240}, QStringLiteral("Umsatz Speisen"),
                  B::schriftart(arial, 11.25));
    d.textfeld(QStringLiteral("txtKassiert"), {2640, 330, 1155, 240}, QStringLiteral("Kassiert"),
               B::schriftart(arial, 11.25), Qt::AlignRight, Belege::Zahl);
    B::Bereich &f = m_bericht.bereichAnlegen(B::Berichtsfuss, QStringLiteral("Bereich5"), 1455);
    f.linie(QStringLiteral("Linie1"), {15, 0, 3800, 0});
    f.bezeichnung(QStringLiteral("lblNetto"), {15, 75, 1125, 235}, QStringLiteral("Netto"), B::schriftart(arial, 11.25));
    f.bezeichnung(QStringLiteral("lblMwSt"), {0, 330, 1155, 240}, QStringLiteral("MwSt. 19%"), B::schriftart(arial, 11.25));
    // Net and VAT labels start empty and get their text at each run.
    f.bezeichnung(QStringLiteral("lblSummeNetto"), {2715, 75, 1065, 225}, {}, B::schriftart(arial, 11.25), Qt::AlignRight);
    f.bezeichnung(QStringLiteral("lblSummeMwSt"), {2730, 330, 1065, 225}, {}, B::schriftart(arial, 11.25), Qt::AlignRight);
    f.bezeichnung(QStringLiteral("lblTotal"), {0, 800, 930, 330}, QStringLiteral("TOTAL"), B::schriftart(arial, 12, true));
    f.bezeichnung(QStringLiteral("lblSummeBrutto"), {2160, 800, 1635, 330}, {}, B::schriftart(arial, 12, true),
                  Qt::AlignRight);
    Berichtsdaten::platzieren(m_bericht);
}

void ReportUmsatzbericht::BerichtUmsatz(const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    try {
        Datenbank &db = Datenbank::instanz();
        // Both ends are included, from the ">=" and "<=" in the query below.
        const QDate von = Berichtsdaten::tag(VarDatum1), bis = Berichtsdaten::tag(VarDatum2);
        // Both sums in one pass over the day sums of the range. Every line that is no drink is
        // food, whatever its main group says ("Speise" of older data, empty, anything else), so
        // the two sums hold every settled line that the daily turnover and the waiters count.
        Berichtsindizes::nachtragen();
        // A line whose IDWG is NULL makes "IDWG = ?" NULL, so the CASE falls to ELSE and it counts
        // as food. With no row in the range, both SUMs come back as SQL NULL.
        const Datensatz summen = db.abfrage(
            QStringLiteral("SELECT SUM(CASE WHEN IDWG = ? THEN Cent END), "
                           "SUM(CASE WHEN IDWG = ? THEN NULL ELSE Cent END) FROM BerichtTage "
                           "WHERE Datum >= ? AND Datum <= ?"),
            {QStringLiteral("Getränke"), QStringLiteral("Getränke"), von, bis});
        const std::optional<Betrag> getraenke = Berichtsdaten::betrag(summen.wert(0, 0));
        const std::optional<Betrag> speisen = Berichtsdaten::betrag(summen.wert(0, 1));
        // Called before staging, so anything it raises ends the run before staffeln is reached.
        Belege::logoPruefen();

        // One row with no waiter name: drinks in the open column, food in the settled column,
        // cancellations left empty.
        const Datensatz tabelle = Berichtsdaten::staffeln({{QString(), getraenke, speisen, {}}});
        const Betrag brutto = Berichtsdaten::summeOffenUndKassiert();
        // Net rounded to the cent first, so net and VAT add up to the gross amount.
        const Betrag netto = brutto.netto();

        m_bericht.datenSetzen(tabelle);
        Berichtsdaten::kopfFuellen(m_bericht, VarDatum1, VarDatum2);
        m_bericht.element(QStringLiteral("lblSummeNetto")).text = netto.text();
        // VAT is the gross minus the rounded net, so the two footer figures always add up to the
        // gross shown.
        m_bericht.element(QStringLiteral("lblSummeMwSt")).text = (brutto - netto).text();
        m_bericht.element(QStringLiteral("lblSummeBrutto")).text = brutto.waehrung();
        // This report is never previewed; it always goes straight to print.
        m_bericht.drucken();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
}

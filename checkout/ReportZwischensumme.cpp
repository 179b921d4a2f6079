/*
 * Builds and prints the interim bill of the current table. The constructor lays out the single
 * document once: a header with logo, address, title, date, station and table, and waiter; a detail
 * band repeated for each line; and a footer with net, VAT and the gross total. Zwischensumme hands
 * a query of the table's OffeneTische lines, in ID order, to Belege::binden. The header is filled
 * and printing starts only inside binden's callback. A print error is shown to the user and not
 * passed on.
 */
#include "checkout/ReportZwischensumme.h"

#include "checkout/Belege.h"
#include "common/Datenbank.h"
#include "common/Programmzustand.h"

ReportZwischensumme &ReportZwischensumme::instanz()
{
    // A function-local static is built on the first call and reused for the run, so the layout
    // below is set up only once.
    static ReportZwischensumme r;
    return r;
}

ReportZwischensumme::ReportZwischensumme() : m_bericht(QStringLiteral("ReportZwischensumme"))
{
    using B = Bericht;
    // The content width; the header labels below span about 3800 of these 3855 units.
    m_bericht.breiteSetzen(3855);
    m_bericht.raenderSetzen(QMargins(200, 50, 23, 50));
    m_bericht.schriftSetzen(B::schriftart(QStringLiteral("Arial"), 8.25));
    const QString arial = QStringLiteral("Arial"), tahoma = QStringLiteral("Tahoma");

    // The header height of 2865 leaves room under lblKellner, which starts at 2385 and ends at
    // 2610.
    B::Bereich &kopf = m_bericht.bereichAnlegen(B::Berichtskopf, QStringLiteral("Bereich4"), 2865);
    kopf.bild(QStringLiteral("Symbol1"), {240, 0, 3345, 1125}, QStringLiteral(":/kasse/ZwischensummeLogo.svg"));
    // Clear of the logo's frame; still above the title, which it pushes down when it wraps.
    kopf.bezeichnung(QStringLiteral("lblAdresse"), {30, 1155, 3795, 180}, {}, B::schriftart(arial, 8.25), Qt::AlignHCenter)
        .waechst = true;
    kopf.bezeichnung(QStringLiteral("lblAbrechnung"), {15, 1335, 3795, 390}, QStringLiteral("Zwischensumme"),
                     B::schriftart(arial, 14.25, true), Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblDatum"), {15, 1725, 3800, 225}, {}, B::schriftart(arial, 9.75), Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblStationUNDTisch"), {0, 2055, 3800, 225}, {}, B::schriftart(arial, 11.25, true),
                     Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblKellner"), {0, 2385, 3800, 225}, {}, B::schriftart(arial, 11.25), Qt::AlignHCenter);

    // Each line takes two rows: the number and name at 0, then quantity, unit price and line total
    // at 255, each row 225 high, ending at 480 of the 600.
    B::Bereich &detail = m_bericht.bereichAnlegen(B::Detail, QStringLiteral("Bereich1"), 600);
    detail.textfeld(QStringLiteral("txtPLU"), {0, 0, 420, 225}, QStringLiteral("PLU"), B::schriftart(tahoma, 11.25));
    // Every name stands in its column beside its article number, wrapped there.
    B::Element &gericht = detail.textfeld(QStringLiteral("txtGericht"), {1095, 0, 2685, 225}, QStringLiteral("Gericht"),
                                          B::schriftart(tahoma, 11.25));
    gericht.waechst = true;
    gericht.spalte = true;
    // The quantity is right-aligned against the literal "x" label beside it, so 2 reads "2x".
    detail.textfeld(QStringLiteral("txtSummeMenge"), {0, 255, 360, 225}, QStringLiteral("SummeMenge"),
                    B::schriftart(tahoma, 11.25), Qt::AlignRight);
    detail.bezeichnung(QStringLiteral("lblProdukt"), {360, 255, 150, 225}, QStringLiteral("x"), B::schriftart(tahoma, 11.25));
    // The unit price carries the currency format, while the line total at the right edge is a
    // plain number.
    detail.textfeld(QStringLiteral("txtEPREIS"), {570, 255, 1740, 225}, QStringLiteral("Einzelpreis"),
                    B::schriftart(tahoma, 11.25), Qt::AlignLeft, Belege::Waehrung);
    detail.textfeld(QStringLiteral("txtSummeEPREIS"), {2925, 255, 870, 225}, QStringLiteral("SummeBrutto"),
                    B::schriftart(tahoma, 11.25), Qt::AlignRight, Belege::Zahl);

    B::Bereich &fuss = m_bericht.bereichAnlegen(B::Berichtsfuss, QStringLiteral("Bereich5"), 1890);
    fuss.linie(QStringLiteral("Linie1"), {15, 0, 3800, 0});
    fuss.bezeichnung(QStringLiteral("lblNetto"), {15, 75, 1065, 235}, QStringLiteral("Netto"), B::schriftart(tahoma, 11.25));
    // Net and VAT of the whole bill: Belege::datenSetzen fills them.
    fuss.summe(QStringLiteral("FunktionSummeNetto"), {2625, 75, 1155, 240}, QString(),
               B::schriftart(tahoma, 11.25), Qt::AlignRight, Belege::Zahl);
    fuss.bezeichnung(QStringLiteral("lblMwSt"), {0, 330, Belege::MwStBreite, 235}, QStringLiteral("Enthaltene MwSt. 19%"),
                     B::schriftart(tahoma, 11.25));
    fuss.summe(QStringLiteral("FunktionSummeMwSt"), {2655, 330, 1155, 240}, QString(),
               B::schriftart(tahoma, 11.25), Qt::AlignRight, Belege::Zahl);
    fuss.bezeichnung(QStringLiteral("lblBar"), {0, 810, 945, 330}, QStringLiteral("TOTAL"), B::schriftart(arial, 12, true));
    // The bold TOTAL sums SummeBrutto over all lines and is formatted as currency, unlike the
    // per-line totals.
    fuss.summe(QStringLiteral("FunktionSummeBrutto"), {2100, 810, 1665, 330}, QStringLiteral("SummeBrutto"),
               B::schriftart(arial, 12, true), Qt::AlignRight, Belege::Waehrung);
    fuss.bezeichnung(QStringLiteral("lblBedanken"), {0, 1470, 3800, 225}, QStringLiteral(" "), B::schriftart(tahoma, 9.75),
                     Qt::AlignHCenter);
}

void ReportZwischensumme::Zwischensumme()
{
    // The query is a lambda so binden can run it. Station and table are read from Programmzustand
    // when it runs and bound as parameters, not spliced into the SQL.
    const auto lesen = [] {
        return Datenbank::instanz().abfrage(
            QStringLiteral("SELECT PLU, Gericht, EPREIS, Menge FROM OffeneTische WHERE Station = ? AND Tisch = ? ORDER BY ID"),
            {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch});
    };
    try {
        Belege::binden(m_bericht, lesen, [this](const Datensatz &) {
            // The header uses the same Programmzustand station and table that the query bound, so
            // it names the table whose lines were read.
            Belege::kopfSetzen(m_bericht, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                               QStringLiteral("Kellner: ") + Programmzustand::AngemeldeterKellner);
            m_bericht.drucken();
        });
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
}

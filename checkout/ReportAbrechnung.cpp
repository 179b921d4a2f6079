/*
 * Holds one receipt document, built once on first use and reused for every call. Abrechnung reads
 * a table's lines through Belege::binden and fills the header and payment from the current program
 * state, printing only for "Peldenbon". The reprint path reads an archived bill's lines and takes
 * the header and payment from that bill. RechnungDetails passes straight through to Abschluss.
 */
#include "checkout/ReportAbrechnung.h"

#include "checkout/Abschluss.h"
#include "checkout/Belege.h"
#include "common/Datenbank.h"
#include "common/Programmzustand.h"

ReportAbrechnung &ReportAbrechnung::instanz()
{
    // Built on first call and kept for the rest of the run.
    static ReportAbrechnung r;
    return r;
}

ReportAbrechnung::ReportAbrechnung() : m_bericht(QStringLiteral("ReportAbrechnung"))
{
    Belege::belegAufbauen(m_bericht, 3435, 3150, QStringLiteral("Abrechnung"), 1440);
}

bool ReportAbrechnung::Abrechnung(const QString &TischRechnung, const QString &VarBeleg, const QString &zahlungsart,
                                  const QString &gutschein)
{
    // "0" only asks whether the table has lines: a line whose price is no amount must not stop
    // the checkout from opening, where the good lines can still be settled.
    if (VarBeleg == QLatin1String("0")) {
        try {
            // A reading error is shown to the user and reported as false.
            return !Belege::tischZeilen(TischRechnung).leer();
        } catch (const Laufzeitfehler &f) {
            FehlerZeigen(f);
            return false;
        }
    }
    // binden receives a reader and a filler; the filler works on the lines the reader returned.
    return Belege::binden(m_bericht, [&] { return Belege::tischZeilen(TischRechnung); }, [&](const Datensatz &zeilen) {
        Belege::logoPruefen();
        Belege::kopfSetzen(m_bericht, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                           QStringLiteral("Es bediente Sie ") + Programmzustand::AngemeldeterKellner);
        Belege::zahlungSetzen(m_bericht, Belege::zahlung(zahlungsart, gutschein, Belege::summe(zeilen)));
        // Other values of VarBeleg fill the document without printing it.
        if (VarBeleg == QLatin1String("Peldenbon"))
            m_bericht.drucken();
    });
}

bool ReportAbrechnung::RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                                       const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                                       const QString &VarBeleg, qint64 druckauftrag)
{
    return Abschluss::RechnungDetails(TischRechnung, VarZahlungsart, VarGutscheinNrLokal, VarGutscheinBetragLokal,
                                      VarBeleg, druckauftrag);
}

void ReportAbrechnung::DruckePeldenbonVonUebersichtsrechnung(const QVariant &VarRegNrLokal)
{
    const std::optional<qint64> regNr = Belege::rechnungsnummer(VarRegNrLokal);
    // A value that gives no bill number leaves the document untouched.
    if (!regNr)
        return; // no bill chosen: no lines
    Belege::binden(m_bericht, [&] { return Belege::rechnungZeilen(*regNr); }, [&](const Datensatz &zeilen) {
        Belege::logoPruefen();
        // Station, table and waiter come from the bill's lines, not from the current state, so the
        // reprint matches the original bill.
        Belege::kopfSetzen(m_bericht, zeilen.text(QStringLiteral("Station")), zeilen.text(QStringLiteral("Tisch")),
                           QStringLiteral("Es bediente Sie ") + zeilen.text(QStringLiteral("Kellner")));
        // The payment comes from the stored bill rather than from typed input.
        Belege::zahlungSetzen(m_bericht, Belege::zahlungDerRechnung(*regNr));
        m_bericht.drucken();
    });
}

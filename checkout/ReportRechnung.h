#pragma once

#include "common/Bericht.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The invoice ("Rechnung") with the hospitality-receipt block, its reprint by bill number, and
// the settlement it exposes. One document for the run.
class ReportRechnung
{
public:
    static ReportRechnung &instanz();

    // Prints the invoice of the lines of a table of the current station, with the payment kind
    // beside the total (and a voucher's parts, from the voucher amount as typed). True when the
    // table has lines, also when the document then fails (the message was shown).
    bool Rechnung(const QString &TischRechnung, const QString &zahlungsart = QString(),
                  const QString &gutschein = QString());

    // The settlement of the bill's lines; true when it is archived.
    bool RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                         const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                         const QString &VarBeleg, qint64 druckauftrag = 0);

    // Prints the invoice of an archived bill again; a number without lines prints nothing.
    void DruckeRechnungVonUebersichtsrechnung(const QVariant &VarRegNrLokal);

    Bericht &bericht() { return m_bericht; }

private:
    ReportRechnung();
    void ausfuellen(const QString &station, const QString &tisch, const QString &kellner, const QDate &tag);
    void blockAuslegen();
    Bericht m_bericht;
};

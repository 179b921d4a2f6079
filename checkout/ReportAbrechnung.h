#pragma once

#include "common/Bericht.h"

#include <QString>
#include <QVariant>

// The receipt of a bill ("Abrechnung") on the 80 mm roll, its reprint by bill number, and the
// settlement it exposes. One document for the run.
class ReportAbrechnung
{
public:
    static ReportAbrechnung &instanz();

    // Binds the receipt to the lines of a table of the current station and prints it, with the
    // payment kind beside the total and a voucher's parts (see Belege::zahlungSetzen; gutschein:
    // the voucher amount as typed), when VarBeleg is "Peldenbon" ("kein Bon" and "0" only bind).
    // True when the table has lines, also when the document then fails (the message was shown);
    // false without lines or when reading them failed.
    bool Abrechnung(const QString &TischRechnung, const QString &VarBeleg, const QString &zahlungsart = QString(),
                    const QString &gutschein = QString());

    // The settlement of the bill's lines; true when it is archived.
    bool RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                         const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                         const QString &VarBeleg, qint64 druckauftrag = 0);

    // Prints the receipt of an archived bill again; a number without lines prints nothing.
    void DruckePeldenbonVonUebersichtsrechnung(const QVariant &VarRegNrLokal);

    Bericht &bericht() { return m_bericht; }

private:
    ReportAbrechnung();
    Bericht m_bericht;
};

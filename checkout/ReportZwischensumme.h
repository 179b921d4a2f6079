#pragma once

#include "common/Bericht.h"

// The interim bill ("Zwischensumme") of the open table: every line, new or sent, with the
// VAT of the receipt and "TOTAL". Changes nothing. One document for the run.
class ReportZwischensumme
{
public:
    static ReportZwischensumme &instanz();

    // Prints the interim bill of AktuellerTisch on AktuelleStation; nothing without lines.
    void Zwischensumme();

    Bericht &bericht() { return m_bericht; }

private:
    ReportZwischensumme();
    Bericht m_bericht;
};

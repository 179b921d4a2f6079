#pragma once

#include "common/Bericht.h"

#include <QVariant>

// The turnover report: drinks and food settled in a range of business days, net, VAT and
// gross. Printed at once; its two sums are staged in AktuellesBericht.
class ReportUmsatzbericht
{
public:
    static ReportUmsatzbericht &instanz();

    void BerichtUmsatz(const QVariant &VarDatum1, const QVariant &VarDatum2);

    Bericht &bericht() { return m_bericht; }

private:
    ReportUmsatzbericht();
    Bericht m_bericht;
};

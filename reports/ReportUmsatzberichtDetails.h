#pragma once

#include "common/Bericht.h"

#include <QVariant>

// The daily-turnover report: one line per business day with settled lines, and the sums of net,
// VAT and gross. Printed at once.
class ReportUmsatzberichtDetails
{
public:
    static ReportUmsatzberichtDetails &instanz();

    void BerichtUmsatzDetails(const QVariant &VarDatum1, const QVariant &VarDatum2);

    Bericht &bericht() { return m_bericht; }

private:
    ReportUmsatzberichtDetails();
    Bericht m_bericht;
};

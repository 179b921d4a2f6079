#include "ReportKellnerBericht.h"

ReportKellnerBericht &ReportKellnerBericht::instanz()
{
    static ReportKellnerBericht bericht;
    return bericht;
}

void ReportKellnerBericht::BerichtEinKellner(const QString &, const QVariant &, const QVariant &)
{
}

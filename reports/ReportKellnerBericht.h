#pragma once

#include <QString>
#include <QVariant>

// The waiter report document.
class ReportKellnerBericht
{
public:
    static ReportKellnerBericht &instanz();

    // One waiter's takings for a range of days (dates, or date text "dd.MM.yyyy"), both ends
    // included: a preview while the reports pane is visible, otherwise printed.
    void BerichtEinKellner(const QString &VarEinKellner, const QVariant &VarDatum1, const QVariant &VarDatum2);
};

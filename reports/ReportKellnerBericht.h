#pragma once

#include "common/Bericht.h"

#include <QString>
#include <QVariant>

// The waiter report: per employee the open, settled and cancelled amounts of a range of business
// days, staged in AktuellesBericht. One document for the run, placed over the reports page when
// it is created.
class ReportKellnerBericht
{
public:
    static ReportKellnerBericht &instanz();

    // Every staff row; always a modal preview. Days as dates or date text "dd.MM.yyyy".
    void BerichtAlleKellner(const QVariant &VarDatum1, const QVariant &VarDatum2);
    // One waiter, whether or not a staff row has that name: a preview while the reports page is
    // visible, otherwise printed at once.
    void BerichtEinKellner(const QString &VarEinKellner, const QVariant &VarDatum1, const QVariant &VarDatum2);

    Bericht &bericht() { return m_bericht; }

private:
    ReportKellnerBericht();
    void bericht(const QString *einKellner, const QVariant &VarDatum1, const QVariant &VarDatum2);
    Bericht m_bericht;
};

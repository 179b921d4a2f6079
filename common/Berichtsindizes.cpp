#include "Berichtsindizes.h"

#include "Datenbank.h"

#include <QDebug>

namespace Berichtsindizes {

namespace {

// Date first, as every report filters by a range of days; the waiter and the main group next, so
// that a day's sums per waiter come in index order; the amount last, so no line is read.
const char *const Indizes[] = {
    "CREATE INDEX IF NOT EXISTS idx_RechnungDetails_Bericht ON RechnungDetails (Datum, Kellner, IDWG, GPREIS)",
    "CREATE INDEX IF NOT EXISTS idx_Stornos_Bericht ON Stornos (Datum, Kellner, GPREIS)",
};

} // namespace

void anlegen()
{
    Datenbank &db = Datenbank::instanz();
    Transaktion t;
    for (const char *sql : Indizes)
        db.ausfuehren(QString::fromLatin1(sql));
    t.commit();
}

void ergaenzen()
{
    try {
        anlegen();
    } catch (const DatenbankFehler &f) {
        qWarning("Berichtsindizes: %s", qPrintable(f.text()));
    }
}

} // namespace Berichtsindizes

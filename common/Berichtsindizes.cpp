#include "common/Berichtsindizes.h"

#include "common/Datenbank.h"

namespace Berichtsindizes {

void nachtragen()
{
    Datenbank &db = Datenbank::instanz();
    if (!db.wert(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BerichtTageVeraltet)")).toBool())
        return;
    const QString veraltet = QStringLiteral("Datum IN (SELECT Datum FROM BerichtTageVeraltet)");
    Transaktion t;
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTage WHERE ") + veraltet);
    db.ausfuehren(QStringLiteral("INSERT INTO BerichtTage (Datum, Kellner, IDWG, Cent) SELECT Datum, Kellner, IDWG, "
                                 "SUM(BETRAG(GPREIS)) FROM RechnungDetails WHERE %1 GROUP BY Datum, Kellner COLLATE BINARY, IDWG")
                      .arg(veraltet));
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTageVeraltet"));
    t.commit();
}

} // namespace Berichtsindizes

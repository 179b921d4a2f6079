#include "common/Berichtsindizes.h"

#include "common/Datenbank.h"

namespace Berichtsindizes {

namespace {

// One day's sums per exact name: a day's lines come straight from the report index and only they
// are sorted by name. Grouping all lines at once sorted every line of the file in memory (sorts
// never go to a file in clear), some 800 MB for ten years.
void tagSummieren(const QVariant &datum)
{
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO BerichtTage (Datum, Kellner, IDWG, Cent) SELECT Datum, Kellner, IDWG, "
                       "SUM(BETRAG(GPREIS)) FROM RechnungDetails WHERE Datum = ? GROUP BY Kellner COLLATE BINARY, IDWG"),
        {datum});
}

} // namespace

void nachtragen()
{
    Datenbank &db = Datenbank::instanz();
    if (!db.wert(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BerichtTageVeraltet)")).toBool())
        return;
    Transaktion t;
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTage WHERE Datum IN (SELECT Datum FROM BerichtTageVeraltet)"));
    const Datensatz tage = db.abfrage(QStringLiteral("SELECT Datum FROM BerichtTageVeraltet"));
    for (int i = 0; i < tage.anzahl(); ++i)
        tagSummieren(tage.wert(i, 0));
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTageVeraltet"));
    t.commit();
}

void alleTageSummieren()
{
    Datenbank &db = Datenbank::instanz();
    // From day to day through the date index, compared as the column compares: a day is every
    // date that equals it there, as a GROUP BY of the dates takes it. No row ends it (an aggregate
    // would answer an empty text, which may also be a date as stored).
    QVariant tag = db.wert(QStringLiteral("SELECT Datum FROM RechnungDetails WHERE Datum IS NOT NULL ORDER BY Datum LIMIT 1"));
    while (tag.isValid()) {
        tagSummieren(tag);
        tag = db.wert(QStringLiteral("SELECT Datum FROM RechnungDetails WHERE Datum > ? ORDER BY Datum LIMIT 1"), {tag});
    }
}

} // namespace Berichtsindizes

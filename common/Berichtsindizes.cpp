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

// The columns compare as the line's columns do, so a group here is a group there.
const char *const Tagessummen[] = {
    "CREATE TABLE BerichtTage (Datum TEXT COLLATE NOCASE, Kellner TEXT COLLATE NOCASE, IDWG TEXT COLLATE NOCASE, "
    "Cent INTEGER)",
    "CREATE INDEX idx_BerichtTage ON BerichtTage (Datum, Kellner, IDWG, Cent)",
    "CREATE TABLE BerichtTageVeraltet (Datum TEXT COLLATE NOCASE PRIMARY KEY) WITHOUT ROWID",
    // Plain SQL only: the triggers also fire when another program changes a line.
    "CREATE TRIGGER trg_RechnungDetails_BerichtNeu AFTER INSERT ON RechnungDetails WHEN NEW.Datum IS NOT NULL "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) VALUES (NEW.Datum); END",
    "CREATE TRIGGER trg_RechnungDetails_BerichtWeg AFTER DELETE ON RechnungDetails WHEN OLD.Datum IS NOT NULL "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) VALUES (OLD.Datum); END",
    "CREATE TRIGGER trg_RechnungDetails_BerichtGeaendert AFTER UPDATE OF Datum, Kellner, IDWG, GPREIS ON RechnungDetails "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) SELECT OLD.Datum WHERE OLD.Datum IS NOT NULL; "
    "INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) SELECT NEW.Datum WHERE NEW.Datum IS NOT NULL; END",
};

const QString Summieren = QStringLiteral(
    "INSERT INTO BerichtTage (Datum, Kellner, IDWG, Cent) SELECT Datum, Kellner, IDWG, SUM(BETRAG(GPREIS)) "
    "FROM RechnungDetails WHERE %1 GROUP BY Datum, Kellner, IDWG");

} // namespace

void anlegen()
{
    Datenbank &db = Datenbank::instanz();
    Transaktion t;
    for (const char *sql : Indizes)
        db.ausfuehren(QString::fromLatin1(sql));
    const bool fehlen =
        db.wert(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'BerichtTage'")).toInt() == 0;
    if (fehlen) {
        // Whatever someone left of them goes first.
        for (const char *name : {"trg_RechnungDetails_BerichtNeu", "trg_RechnungDetails_BerichtWeg",
                                 "trg_RechnungDetails_BerichtGeaendert"})
            db.ausfuehren(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
        db.ausfuehren(QStringLiteral("DROP TABLE IF EXISTS BerichtTageVeraltet"));
        for (const char *sql : Tagessummen)
            db.ausfuehren(QString::fromLatin1(sql));
        db.ausfuehren(Summieren.arg(QStringLiteral("Datum IS NOT NULL")));
    }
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

void nachtragen()
{
    Datenbank &db = Datenbank::instanz();
    if (!db.wert(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BerichtTageVeraltet)")).toBool())
        return;
    const QString veraltet = QStringLiteral("Datum IN (SELECT Datum FROM BerichtTageVeraltet)");
    Transaktion t;
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTage WHERE ") + veraltet);
    db.ausfuehren(Summieren.arg(veraltet));
    db.ausfuehren(QStringLiteral("DELETE FROM BerichtTageVeraltet"));
    t.commit();
}

} // namespace Berichtsindizes

#include "Hauptgruppe.h"

#include "Datenbank.h"

namespace Hauptgruppe {

std::optional<QString> vonWarengruppe(const QString &wg)
{
    // The first group row of the name decides, as everywhere on the menu page.
    const QVariant idwg = Datenbank::instanz().wert(
        QStringLiteral("SELECT IFNULL(IDWG, '') FROM Warengruppe WHERE WG = ? COLLATE NAMEN ORDER BY ID LIMIT 1"), {wg});
    if (idwg.isValid())
        return idwg.toString() == Getraenke ? Getraenke : Speisen;
    // A dish created while a root was selected carries the root's text as its group.
    if (wg == Getraenke)
        return Getraenke;
    if (wg == QLatin1String("Speise"))
        return Speisen;
    return std::nullopt;
}

void LeereNachtragen()
{
    try {
        Datenbank &db = Datenbank::instanz();
        const QString leer = QStringLiteral(" WHERE IDWG IS NULL OR IDWG = ''");
        const Datensatz gerichte = db.abfrage(QStringLiteral("SELECT rowid, WG FROM Artikelgruppe") + leer);
        // Open lines of such dishes; open-price lines always carry their main group.
        const Datensatz zeilen = db.abfrage(QStringLiteral("SELECT rowid, WG FROM OffeneTische") + leer);
        if (gerichte.leer() && zeilen.leer())
            return;
        Transaktion t;
        for (const auto &[rs, tabelle] : {std::pair{&gerichte, "Artikelgruppe"}, std::pair{&zeilen, "OffeneTische"}}) {
            for (int z = 0; z < rs->anzahl(); ++z) {
                const QString idwg = vonWarengruppe(rs->wert(z, 1).toString()).value_or(Speisen);
                db.ausfuehren(QStringLiteral("UPDATE %1 SET IDWG = ? WHERE rowid = ?").arg(QLatin1String(tabelle)),
                              {idwg, rs->wert(z, 0)});
            }
        }
        t.commit();
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

} // namespace Hauptgruppe

#include "menuadmin/Hauptgruppe.h"

#include "common/Datenbank.h"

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

} // namespace Hauptgruppe

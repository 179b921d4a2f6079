#include "common/modRechte.h"

#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"

namespace modRechte {

bool AngemeldeterDarf(const QString &VarSchluessel)
{
    if (erlaubt(RechtPruefen(Programmzustand::AngemeldeterKellnerID, VarSchluessel)))
        return true;
    Meldung::hinweis(QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen"));
    return false;
}

std::optional<bool> RechtPruefen(qint64 VarMitarbeiter, const QString &VarSchluessel)
{
    try {
        // The column is picked from the row by name: a station or right name never becomes SQL text.
        const Datensatz rs =
            Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Kellner WHERE ID = ?"), {VarMitarbeiter});
        if (rs.leer())
            return std::nullopt;
        return rs.janein(VarSchluessel);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

std::optional<bool> StationsrechtPruefen(qint64 VarMitarbeiter, const QString &VarSpalte)
{
    return RechtPruefen(VarMitarbeiter, VarSpalte);
}

std::optional<bool> TischBesetzt(const QString &VarTisch)
{
    try {
        return Datenbank::instanz()
            .wert(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Tisch = ? LIMIT 1"), {VarTisch})
            .isValid();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

std::optional<bool> TischGehoertKellner(const QString &VarTisch, const QString &VarKellner)
{
    // A line stores its waiter's name as it was signed in: only that very name is the same
    // person, never one that merely looks or folds alike ("Anna" and "Anna ", "Weiß" and "WEISS").
    try {
        return Datenbank::instanz()
            .wert(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Tisch = ? AND Kellner = ? COLLATE BINARY LIMIT 1"),
                  {VarTisch, VarKellner})
            .isValid();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

} // namespace modRechte

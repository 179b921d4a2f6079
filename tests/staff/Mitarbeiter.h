#pragma once

#include "../shell/Kasse.h"
#include "common/Datenbank.h"
#include "staff/frmKellner.h"

#include <QTreeWidget>

// Helpers of the staff tests on a started till (Kasse).
namespace Mitarbeiter {

inline const QString Verweigert = QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen");

// Refills the staff list and makes the named employee's row the selected one.
inline QTreeWidgetItem *auswaehlen(const QString &name)
{
    frmKellner *k = frmKellner::instanz();
    k->ListViewKellnerFuelen();
    const auto treffer = k->ListViewKellner->findItems(name, Qt::MatchExactly);
    if (treffer.isEmpty())
        return nullptr;
    k->ListViewKellner->setCurrentItem(treffer.first());
    return treffer.first();
}

// A further employee as the card would have stored him: text columns empty, not absent.
inline void kellner(const QString &name, const QString &status, const QString &pin1, const QString &pin2,
                    const QStringList &rechte = {}, const QString &adminKey = QString())
{
    Kasse::kellner(name, status, pin1, pin2, rechte, adminKey);
    for (const char *s : {"Nachname", "Vorname", "Straße", "Ort", "Land", "Telefon", "Mobil", "Email"})
        Kasse::recht(name, QString::fromUtf8(s), QString(QLatin1String("")));
}

inline QVariant feld(const QString &name, const QString &spalte)
{
    return Datenbank::instanz().wert(
        QStringLiteral("SELECT %1 FROM Kellner WHERE Mitarbeiter = ? ORDER BY rowid LIMIT 1").arg(Datenbank::name(spalte)),
        {name});
}

inline int anzahl()
{
    return Datenbank::instanz().wert(QStringLiteral("SELECT count(*) FROM Kellner")).toInt();
}

} // namespace Mitarbeiter

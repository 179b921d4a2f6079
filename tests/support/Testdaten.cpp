#include "Testdaten.h"

#include "common/Datenbank.h"
#include "common/Programmzustand.h"
#include "Testinstallation.h"

namespace Testdaten {

QStringList zeilen(const QString &sql, const QVariantList &parameter)
{
    const Datensatz ds = Datenbank::instanz().abfrage(sql, parameter);
    QStringList l;
    for (int i = 0; i < ds.anzahl(); ++i) {
        QStringList f;
        for (int s = 0; s < ds.spaltenAnzahl(); ++s)
            f << ds.wert(i, s).toString();
        l << f.join(QLatin1Char('|'));
    }
    return l;
}

void amTisch(const QString &tisch, const QString &station, const QString &kellner)
{
    Programmzustand::AngemeldeterKellner = kellner;
    Programmzustand::AktuelleStation = station;
    Programmzustand::AktuellerTisch = tisch;
}

std::unique_ptr<Testinstallation> installationAmTisch(const QString &tisch)
{
    auto inst = std::make_unique<Testinstallation>();
    amTisch(tisch);
    return inst;
}

} // namespace Testdaten

#include "Einzelstart.h"

#include "Einstellungen.h"
#include "Meldung.h"

#include <QLockFile>

#include <memory>

namespace Einzelstart {
namespace {
std::unique_ptr<QLockFile> s_sperre;
}

bool sperren()
{
    if (s_sperre)
        return true;
    auto sperre = std::make_unique<QLockFile>(Einstellungen::pfad(QStringLiteral("pelde.lock")));
    // Held as long as the holder lives, however long that is.
    sperre->setStaleLockTime(0);
    if (sperre->tryLock(0)) {
        s_sperre = std::move(sperre);
        return true;
    }
    if (sperre->error() != QLockFile::LockFailedError)
        return true; // no lock to be had (a read-only folder): the database will say more
    Meldung::hinweis(QStringLiteral("Die Kasse läuft bereits in diesem Programmordner.\n"
                                    "Dieser zweite Start wird beendet."),
                     QStringLiteral("Pelde"), Meldung::Symbol::Warnung);
    return false;
}

void freigeben()
{
    s_sperre.reset();
}

} // namespace Einzelstart

#include "common/Sperrdatei.h"

#include <QFileInfo>

#include <cerrno>

#include <signal.h>

namespace Sperrdatei {
namespace {

// Removes a lock file that names no running process or nothing readable. Fails while a living
// holder has the file's own lock on it.
bool verwaistEntfernen(const QString &datei)
{
    if (!QFileInfo::exists(datei))
        return false;
    QLockFile sperre(datei);
    qint64 pid = 0;
    QString rechner, programm;
    const bool lesbar = sperre.getLockInfo(&pid, &rechner, &programm) && pid > 0;
    if (lesbar && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH))
        return false;
    return sperre.removeStaleLockFile();
}

} // namespace

Ausgang nehmen(QLockFile &sperre)
{
    const QString datei = sperre.fileName();
    const QString waechter = datei + QStringLiteral(".rmlock");
    const bool vorgefunden = QFileInfo::exists(datei) || QFileInfo::exists(waechter);
    sperre.setStaleLockTime(0);
    // Qt itself takes over a file naming a process that is gone, but never an empty one, and a
    // guard file left beside it refuses every take-over for half a minute.
    bool genommen = sperre.tryLock(0);
    if (!genommen && sperre.error() == QLockFile::LockFailedError) {
        const bool weg = verwaistEntfernen(waechter);
        if (verwaistEntfernen(datei) || weg)
            genommen = sperre.tryLock(0);
    }
    if (!genommen)
        return Ausgang::Besetzt;
    return vorgefunden ? Ausgang::Uebernommen : Ausgang::Genommen;
}

} // namespace Sperrdatei

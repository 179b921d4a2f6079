#include "shell/Einzelstart.h"

#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "common/Sperrdatei.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

#include <cerrno>
#include <memory>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace Einzelstart {
namespace {
std::unique_ptr<QLockFile> s_sperre;

// befehl: the command that mends it, also the message's last line.
QString warumNicht(const QString &datei, QLockFile::LockError fehler, QString &befehl)
{
    const QString ordner = QFileInfo(datei).absolutePath();
    const QString kopf = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden.\n").arg(datei);
    // Qt reports a read-only mount as a missing right, and a folder locked against changes
    // (chattr +i) as an unknown error: the mount and the folder's own answer tell them apart.
    const QStorageInfo platz(ordner);
    if (platz.isValid() && platz.isReadOnly())
        return kopf + QStringLiteral("Der Datenträger des Programmordners %1 ist schreibgeschützt.").arg(ordner);
    if (platz.isValid() && platz.bytesAvailable() == 0)
        return kopf + QStringLiteral("Auf dem Datenträger des Programmordners %1 ist kein Platz mehr frei.").arg(ordner);
    const bool gesperrt = ::access(QFile::encodeName(ordner).constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
    if (fehler == QLockFile::PermissionError || gesperrt) {
        QString text = kopf + QStringLiteral("Die Kasse darf im Programmordner %1 nicht schreiben.").arg(ordner);
        // The usual cause: installed as root, started by the desktop's user.
        const QFileInfo info(ordner);
        const passwd *nutzer = ::getpwuid(::geteuid());
        if (nutzer && info.ownerId() != ::geteuid()) {
            const QString name = QString::fromLocal8Bit(nutzer->pw_name);
            // The command on a line of its own, so that it is read and typed as one.
            befehl = QStringLiteral("sudo chown -R %1: %2").arg(name, ordner);
            text += QStringLiteral("\nDer Ordner gehört %1, die Kasse läuft als %2. Der Ordner muss dem Benutzer "
                                   "gehören, der die Kasse startet:\n%3")
                        .arg(info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner(), name, befehl);
        }
        return text;
    }
    return kopf + QStringLiteral("Die Datei kann im Programmordner %1 nicht geschrieben werden.").arg(ordner);
}

} // namespace

Ergebnis nehmen()
{
    if (s_sperre)
        return {true, {}};
    const QString datei = Einstellungen::pfad(QStringLiteral("pelde.lock"));
    auto sperre = std::make_unique<QLockFile>(datei);
    // Held as long as the holder lives, however long that is; a till killed while taking it or
    // while taking over another's left something no living till holds.
    const bool genommen = Sperrdatei::nehmen(*sperre) != Sperrdatei::Ausgang::Besetzt;
    if (genommen) {
        s_sperre = std::move(sperre);
        return {true, {}};
    }
    if (sperre->error() == QLockFile::LockFailedError)
        return {false,
                QStringLiteral("Die Kasse läuft bereits in diesem Programmordner.\n"
                               "Dieser zweite Start wird beendet."),
                true};
    Ergebnis e;
    e.meldung = warumNicht(datei, sperre->error(), e.befehl);
    return e;
}

bool melden(const Ergebnis &ergebnis)
{
    if (ergebnis.genommen)
        return true;
    Meldung::hinweis(ergebnis.meldung, QStringLiteral("Pelde"),
                     ergebnis.zweiteKasse ? Meldung::Symbol::Warnung : Meldung::Symbol::Kritisch, ergebnis.befehl);
    return false;
}

bool sperren()
{
    return melden(nehmen());
}

void freigeben()
{
    s_sperre.reset();
}

} // namespace Einzelstart

#pragma once

#include <QString>

// One till per program folder: a second one would book beside the first on the same database.
namespace Einzelstart {

struct Ergebnis {
    bool genommen = false;
    QString meldung; // why not, in German
    bool zweiteKasse = false; // another till holds the folder: a warning, not a fault
    QString befehl = {};      // the line of meldung that mends it, to be typed as it stands; may be empty
};

// Takes the program folder's lock for the rest of the run, without a message (it runs before
// QApplication exists). A lock file that names no running till (empty, unreadable, a process
// that died) is stale and taken over.
Ergebnis nehmen();
// True when the lock was taken; otherwise shows why not.
bool melden(const Ergebnis &ergebnis);
// nehmen() and melden().
bool sperren();
// Gives the lock back (tests).
void freigeben();

} // namespace Einzelstart

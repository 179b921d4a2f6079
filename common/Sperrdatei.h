#pragma once

#include <QLockFile>

// A lock file held as long as its holder lives, whatever a killed holder left behind.
namespace Sperrdatei {

enum class Ausgang {
    Genommen,      // free, taken
    Uebernommen,   // a leftover no living process held was taken over
    Besetzt,       // a living process holds it, or it cannot be made: see sperre.error()
};

// Takes `sperre` at once (its stale time set to 0: age makes no lock stale). A lock file that names
// no living process (empty or unreadable, left by a holder killed between making and writing it,
// or naming a process that is gone) is taken over, and so is the guard file beside it that a
// take-over broken off leaves behind.
Ausgang nehmen(QLockFile &sperre);

} // namespace Sperrdatei

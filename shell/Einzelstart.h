#pragma once

// One till per program folder: a second one would book beside the first on the same database.
namespace Einzelstart {

// Takes the program folder's lock for the rest of the run. False, after a message, when another
// till holds it; a lock left by a till that died counts as free.
bool sperren();
// Gives the lock back (tests).
void freigeben();

} // namespace Einzelstart

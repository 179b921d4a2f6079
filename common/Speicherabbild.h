#pragma once

// The till and the installer hold the database password, the key of the code hashes and codes
// given as options in memory.
namespace Speicherabbild {

// Marks the process as not dumpable and sets its core file size to zero: a crash writes no core
// file, and other processes of the same user cannot read its memory. It runs by itself before
// any library is set up (see the .cpp); main() calls it again, which also links it in.
void verhindern();

} // namespace Speicherabbild

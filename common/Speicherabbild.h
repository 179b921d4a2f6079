#pragma once

// The till and the installer hold the database password and the key of the code hashes in memory.
namespace Speicherabbild {

// Marks the process as not dumpable: a crash writes no core file, and other processes of the same
// user cannot read its memory. Called first thing in main(), before any secret is read.
void verhindern();

} // namespace Speicherabbild

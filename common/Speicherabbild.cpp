#include "common/Speicherabbild.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace Speicherabbild {

void verhindern()
{
    const rlimit keine{0, 0};
    ::setrlimit(RLIMIT_CORE, &keine);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

namespace {

void vorAllem(int, char **, char **)
{
    verhindern();
}

// The pre-initialisation list of a program runs before the constructors of any shared library
// (Qt's included) and before static objects: a crash in the first moments dumps nothing either.
[[gnu::used, gnu::section(".preinit_array")]] void (*const vorab)(int, char **, char **) = &vorAllem;

} // namespace

} // namespace Speicherabbild

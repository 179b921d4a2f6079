#include "common/Speicherabbild.h"

#include <sys/prctl.h>

namespace Speicherabbild {

void verhindern()
{
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace Speicherabbild

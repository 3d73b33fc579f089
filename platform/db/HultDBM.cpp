// Stand-in for the platform's database-manager initialisation.
#include "platform/db/HultDBM.h"

namespace {
int g_initCount = 0;
}  // namespace

int HultDBMInitialize() {
    ++g_initCount;
    return 1;
}

void HultDBMUninitialize() {
    if (g_initCount > 0) --g_initCount;
}

int HultDBMInitCount() { return g_initCount; }

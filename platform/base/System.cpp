// Operating-system services by their Windows names.
#include "platform/base/System.h"

#include <unistd.h>

#include <climits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

// Answers start-up calls that have no counterpart here with fixed results, and passes memory
// tuning and the host name to the C library.
int OleInitialize() { return 0; }

void OleUninitialize() {}

bool DisableProcessWindowsGhosting() { return false; }

void SetUpMemoryPools() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedApart));
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::string GetComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte stays zero, so the name is terminated even if gethostname cuts it.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    std::string text(name);
    if (text.size() > 15) text.resize(15);
    return text;
}

}  // namespace platform

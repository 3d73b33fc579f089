// Stand-in for the virtualised-environment object.
#include "platform/settings/ZarnCVirtualization.h"

#include <cstdlib>

// Presence alone decides IsActive, so QV_VIRTUALIZED set to "0" is active with value 0; text
// without a leading number also reads as 0.
int CZarnCVirtualization::IsActive() const { return std::getenv("QV_VIRTUALIZED") ? 1 : 0; }

int CZarnCVirtualization::GetValue(int& value) const {
    const char* v = std::getenv("QV_VIRTUALIZED");
    value = v ? std::atoi(v) : 0;
    return 1;
}

std::unique_ptr<CZarnCVirtualization> ZarnCVICreateVirtualization() {
    return std::make_unique<CZarnCVirtualization>();
}

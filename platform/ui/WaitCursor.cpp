// The replaceable wait-cursor service.
#include "platform/ui/WaitCursor.h"

namespace platform {
namespace {
// Forwards the start and end of the wait cursor to an installed service it does not own, or does
// nothing without one.
IWaitCursorService* g_service = nullptr;
}  // namespace

void SetWaitCursorService(IWaitCursorService* service) { g_service = service; }

void BeginWaitCursor() {
    if (g_service) g_service->Begin();
}

void EndWaitCursor() {
    if (g_service) g_service->End();
}

}  // namespace platform

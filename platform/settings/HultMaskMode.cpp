// The platform's process-wide print and view mask modes.
#include "platform/settings/HultMaskMode.h"

namespace {
int g_printMask = 1;
int g_viewMask = 1;
}  // namespace

void HultBWSetPrintMaskMode(int mode) { g_printMask = mode; }
void HultBWSetViewMaskMode(int mode) { g_viewMask = mode; }
int HultBWGetPrintMaskMode() { return g_printMask; }
int HultBWGetViewMaskMode() { return g_viewMask; }

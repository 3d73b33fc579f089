// The replaceable progress-window service.
#include "platform/ui/ProgressWindow.h"

namespace platform {

int RecordingProgressWindow::StartProcessingMsg(int kind, int operation, int flag) {
    started = true;
    startKind = kind, startOperation = operation, startFlag = flag;
    return 1;
}

}  // namespace platform

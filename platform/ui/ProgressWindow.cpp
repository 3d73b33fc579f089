// The replaceable progress-window service.
#include "platform/ui/ProgressWindow.h"

namespace platform {

namespace {
// Creates progress windows through one replaceable factory, with a recording window as the
// fallback. The factory is a function-local static, built on first use, so static initialisers
// elsewhere can already install one.
ProgressWindowFactory& Factory() {
    static ProgressWindowFactory factory;
    return factory;
}
}  // namespace

std::unique_ptr<CZarnWndProcessingMsg> CreateProgressWindow() {
    if (Factory()) {
        // A factory may return null; falling through to the recording window spares callers a null
        // check.
        if (auto window = Factory()()) return window;
    }
    return std::make_unique<RecordingProgressWindow>();
}

void SetProgressWindowFactory(ProgressWindowFactory factory) { Factory() = std::move(factory); }

// previous_ takes a copy before the shared factory is overwritten, so the destructor can move it
// back.
ScopedProgressWindowFactory::ScopedProgressWindowFactory(ProgressWindowFactory factory) : previous_(Factory()) {
    Factory() = std::move(factory);
}

ScopedProgressWindowFactory::~ScopedProgressWindowFactory() { Factory() = std::move(previous_); }

int RecordingProgressWindow::StartProcessingMsg(int kind, int operation, int flag) {
    started = true;
    startKind = kind, startOperation = operation, startFlag = flag;
    return 1;
}

}  // namespace platform

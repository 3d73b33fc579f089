// The replaceable message-box service and its stderr fallback.
#include "platform/ui/MessageBox.h"

#include <cstdio>

namespace platform {
namespace {

// Sends each message box to the installed service, or to a stderr printer while none is set. The
// installed pointer is not owned, so the service must outlive its use here.
class StderrMessageBox : public IMessageBoxService {
public:
    int Show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "[%s]\n%s\n", request.caption.c_str(), request.text.c_str());
        // Nobody is asked, so the result is IDOK whatever buttons the style names, even for
        // MB_YESNO.
        return IDOK;
    }
};

StderrMessageBox g_stderrBox;
IMessageBoxService* g_service = nullptr;

}  // namespace

void SetMessageBoxService(IMessageBoxService* service) { g_service = service; }

IMessageBoxService& MessageBoxService() { return g_service ? *g_service : g_stderrBox; }

int ShowMessage(const MessageBoxRequest& request) { return MessageBoxService().Show(request); }

// The old pointer is saved before it is replaced; a null one brings back the stderr printer at the
// end.
ScopedMessageBoxService::ScopedMessageBoxService(IMessageBoxService* service) : previous_(g_service) {
    g_service = service;
}

ScopedMessageBoxService::~ScopedMessageBoxService() { g_service = previous_; }

}  // namespace platform

// The replaceable data-state confirmation and the state of a data-list row.
#include "platform/ui/DataStatusConfirm.h"

#include "platform/db/ZarnDTManage.h"
#include "platform/ui/MessageBox.h"

// Reads a data row into a DATASTATUS, tells whether that state is worth a question, and passes
// questions to the installed service. ConfirmDataStatus does not consult IsDataStatusShown, so the
// caller decides whether to ask. The service is held by a plain pointer and not owned, so it must
// live as long as it is installed.
bool IsDataStatusShown(const DATASTATUS& status) {
    return status.nCarryingOut == 1 || status.nReadOnly == 1 || status.nStatus != 0 || !status.strText.empty();
}

DATASTATUS ReadDataStatus(const CZarnDTMData& data) {
    DATASTATUS status;
    int isNull = 0;
    int32_t state = 0;
    // A failed read or a null column leaves the field at 0, which IsDataStatusShown does not count
    // as worth confirming.
    if (data.GetLong("CompletionFlag", state, isNull) && !isNull) status.nStatus = state;
    data.GetText("Comment", status.strText, isNull);
    uint8_t flag = 0;
    if (data.GetByte("CarryingOutFlag", flag, isNull) && !isNull) status.nCarryingOut = flag;
    flag = 0;
    if (data.GetByte("ReadOnlyFlag", flag, isNull) && !isNull) status.nReadOnly = flag;
    return status;
}

namespace platform {
namespace {
IDataStatusConfirmation* g_service = nullptr;
}  // namespace

void SetDataStatusConfirmation(IDataStatusConfirmation* service) { g_service = service; }

int ConfirmDataStatus(const DATASTATUS& status, int mode) {
    return g_service ? g_service->Confirm(status, mode) : IDCANCEL;
}

// Scopes may nest, and must end in reverse order for each to put back the service it found.
ScopedDataStatusConfirmation::ScopedDataStatusConfirmation(IDataStatusConfirmation* service)
    : previous_(g_service) {
    g_service = service;
}

ScopedDataStatusConfirmation::~ScopedDataStatusConfirmation() { g_service = previous_; }

}  // namespace platform

#pragma once
#include "platform/ui/WaitCursor.h"

namespace platform {

// The wait cursor as the application's override cursor; needs a QApplication.
class QtWaitCursor : public IWaitCursorService {
public:
    void Begin() override;
    void End() override;
};

}  // namespace platform

#pragma once
#include "platform/ui/MessageBox.h"

namespace platform {

// Message boxes as QMessageBox; needs a QApplication.
class QtMessageBox : public IMessageBoxService {
public:
    int Show(const MessageBoxRequest& request) override;
};

}  // namespace platform

#pragma once
// The data password question of the password dialog, as a dialog of the
// suite: "CZarnDTMPWDConfirmDialog" with the message "MessageLabel" and the
// hidden-echo edit "PasswordEdit"; Enter answers, Esc cancels. Needs a
// QApplication.
#include <string>

#include "platform/ui/qt/TDialog.h"

class QLabel;
class QLineEdit;

class CQtPasswordDialog : public CTDialog {
public:
    CQtPasswordDialog(const std::string& caption, const std::string& message, QWidget* parent);
    // The typed password; the edit is emptied.
    std::string TakePassword();

private:
    QLabel* m_message;
    QLineEdit* m_password;
};

void InstallQtPasswordPrompt();

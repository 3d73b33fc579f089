#pragma once
// The platform login dialog: "CZarnCOSELoginDialog" with the combo boxes
// "ServerCombo" and "DatabaseCombo", the edits "UserEdit" and "PasswordEdit"
// (hidden echo) and the refusal text "MessageLabel"; Enter logs in, Esc
// cancels. Needs a QApplication.
#include "platform/db/ZarnCOSELogin.h"
#include "platform/ui/qt/TDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CQtLoginDialog : public CTDialog {
public:
    CQtLoginDialog(const ZarnLoginRequest& request, QWidget* parent);
    // What was entered; the password edit is emptied.
    ZarnLoginAnswer TakeAnswer();

private:
    void FillDatabases(const std::string& preferred);

    QComboBox* m_server;
    QComboBox* m_database;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLabel* m_message;
};

void InstallQtLoginPrompt();

// The data password question as a suite dialog with a hidden-echo edit.
#include "platform/ui/qt/QtPasswordPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/db/ZarnDTMDLG.h"
#include "platform/ui/MessageBox.h"

// Asks for the data password in a modal suite dialog that the password code reaches through an
// installed callback. The callback builds a new dialog for each question, runs it, and takes the
// text out only when the run ended with IDOK.
CQtPasswordDialog::CQtPasswordDialog(const std::string& caption, const std::string& message, QWidget* parent)
    : CTDialog(0, parent), m_message(new QLabel(ClientArea())), m_password(new QLineEdit(ClientArea())) {
    setObjectName("CZarnDTMPWDConfirmDialog");
    setWindowTitle(QString::fromStdString(caption));
    m_message->setObjectName("MessageLabel");
    m_message->setText(QString::fromStdString(message));
    m_message->setWordWrap(true);
    m_password->setObjectName("PasswordEdit");
    m_password->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(m_message);
    layout->addWidget(m_password);
    SetFuncBtn(platform::VK_RETURN, "OK");
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ");
    m_password->setFocus();
}

// The text is copied before the edit is cleared, so a second call returns an empty string.
std::string CQtPasswordDialog::TakePassword() {
    std::string password = m_password->text().toStdString();
    m_password->clear();
    return password;
}

void InstallQtPasswordPrompt() {
    ZarnDTMSetPasswordPrompt([](const std::string& caption, const std::string& message, std::string& password) {
        CQtPasswordDialog dialog(caption, message, QApplication::activeWindow());
        // On any other result the caller's password string stays untouched. An exception from a
        // dialog handler leaves through DoModal here.
        if (dialog.DoModal() != platform::IDOK) return false;
        password = dialog.TakePassword();
        return true;
    });
}

// The data password question as a Qt input dialog with hidden echo.
#include "platform/ui/qt/QtPasswordPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/db/ZarnDTMDLG.h"

void InstallQtPasswordPrompt() {
    ZarnDTMSetPasswordPrompt([](const std::string& caption, const std::string& message, std::string& password) {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setObjectName("ZarnDTMPWDConfirmDialog");
        dialog.setWindowTitle(QString::fromStdString(caption));
        dialog.setLabelText(QString::fromStdString(message));
        dialog.setTextEchoMode(QLineEdit::Password);
        if (dialog.exec() != QDialog::Accepted) return false;
        password = dialog.textValue().toStdString();
        return true;
    });
}

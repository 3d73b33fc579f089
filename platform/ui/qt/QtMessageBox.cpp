// Message boxes as QMessageBox.
#include "platform/ui/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace platform {

// Turns a request into a modal QMessageBox and maps the button that closed it back to an ID code.
// The icon and the button set are separate fields of the style, each masked out and switched on by
// itself, so an unlisted value falls to no icon or to a lone OK button. The call blocks in exec
// until the user answers.
int QtMessageBox::Show(const MessageBoxRequest& request) {
    // An explicit owner wins over the active-window flag. The cast is unchecked, so ownerWindow
    // has to hold a QWidget.
    QWidget* owner = request.ownerWindow ? static_cast<QWidget*>(request.ownerWindow)
                     : request.ownerActiveWindow ? QApplication::activeWindow()
                                                 : nullptr;
    QMessageBox box(owner);
    box.setObjectName("messageBox");
    box.setWindowTitle(QString::fromStdString(request.caption));
    box.setText(QString::fromStdString(request.text));
    switch (request.style & MB_ICONMASK) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (request.style & MB_BUTTONMASK) {
        case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // The captions the suite's own windows use.
    for (auto [button, caption] : {std::pair{QMessageBox::Cancel, "ｷｬﾝｾﾙ"}, std::pair{QMessageBox::Yes, "はい"},
                                   std::pair{QMessageBox::No, "いいえ"}})
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(caption));
    // exec returns the standard button's value; whatever is not OK, Yes or No ends as IDCANCEL.
    switch (box.exec()) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return IDCANCEL;
    }
}

}  // namespace platform

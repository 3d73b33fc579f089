// The interactive platform login as a suite dialog.
#include "platform/ui/qt/QtLoginDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/db/ZarnDTManage.h"
#include "platform/ui/MessageBox.h"

// Asks for server, database, user and password, prefilled from the request, and hands them back as
// an answer. The constructor builds the form and fills the databases for the current server; a
// later change of server fills them again. InstallQtLoginPrompt registers a prompt that runs one
// such dialog per request and takes the answer only after IDOK.
CQtLoginDialog::CQtLoginDialog(const ZarnLoginRequest& request, QWidget* parent)
    : CTDialog(0, parent),
      m_server(new QComboBox(ClientArea())),
      m_database(new QComboBox(ClientArea())),
      m_user(new QLineEdit(ClientArea())),
      m_password(new QLineEdit(ClientArea())),
      m_message(new QLabel(ClientArea())) {
    setObjectName("CZarnCOSELoginDialog");
    setWindowTitle("ログイン");
    m_server->setObjectName("ServerCombo");
    m_database->setObjectName("DatabaseCombo");
    m_user->setObjectName("UserEdit");
    m_password->setObjectName("PasswordEdit");
    m_password->setEchoMode(QLineEdit::Password);
    m_message->setObjectName("MessageLabel");
    m_message->setText(QString::fromStdString(request.error));
    m_message->setVisible(!request.error.empty());
    auto* form = new QFormLayout;
    form->addRow("サーバー", m_server);
    form->addRow("データベース", m_database);
    form->addRow("ユーザー名", m_user);
    form->addRow("パスワード", m_password);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(m_message);
    layout->addLayout(form);

    for (const std::string& s : request.servers) m_server->addItem(QString::fromStdString(s));
    // findText gives -1 for a server that is not in the list; the combo box then stays on its
    // first entry.
    const int at = m_server->findText(QString::fromStdString(request.server));
    if (at >= 0) m_server->setCurrentIndex(at);
    FillDatabases(request.database);
    // Connected only after the first fill: adding the first server and selecting the requested one
    // both change the index, and the handler would refill the list without the preferred database.
    QObject::connect(m_server, &QComboBox::currentIndexChanged, this, [this](int) { FillDatabases(""); });
    m_user->setText(QString::fromStdString(request.user));

    SetFuncBtn(platform::VK_RETURN, "ログイン");
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ");
    (request.user.empty() ? m_user : m_password)->setFocus();
}

// Uses a new server object for each fill. If Initialize or Connect fails, the list stays empty and
// the dialog remains open for another choice of server.
void CQtLoginDialog::FillDatabases(const std::string& preferred) {
    m_database->clear();
    auto server = ZarnDTMCreateServer();
    std::vector<std::string> names;
    if (server->Initialize("VESK", "Vesk") && server->Connect(m_server->currentText().toStdString(), 1))
        server->GetDatabaseList(names);
    for (const std::string& n : names) m_database->addItem(QString::fromStdString(n));
    // An empty or unknown preferred name normally finds nothing, which leaves the first database
    // selected.
    const int at = m_database->findText(QString::fromStdString(preferred));
    if (at >= 0) m_database->setCurrentIndex(at);
}

ZarnLoginAnswer CQtLoginDialog::TakeAnswer() {
    ZarnLoginAnswer answer{m_server->currentText().toStdString(), m_database->currentText().toStdString(),
                           m_user->text().toStdString(), m_password->text().toStdString()};
    // The text is copied into the answer before the edit is emptied, so a second call would return
    // an empty password.
    m_password->clear();
    return answer;
}

void InstallQtLoginPrompt() {
    ZarnCOSESetLoginPrompt([](const ZarnLoginRequest& request, ZarnLoginAnswer& answer) {
        CQtLoginDialog dialog(request, QApplication::activeWindow());
        // On any other result the caller's answer stays untouched and false reports that no login
        // was entered.
        if (dialog.DoModal() != platform::IDOK) return false;
        answer = dialog.TakeAnswer();
        return true;
    });
}

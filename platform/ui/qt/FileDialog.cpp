// The framework's file dialog over Qt's file dialog.
#include "platform/ui/qt/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include "platform/ui/MessageBox.h"

// Dresses Qt's file dialog in the framework's interface: the constructor translates flags,
// extension and filter text into Qt options, DoModal picks the start folder and runs the dialog,
// and GetPathName reads the choice afterwards. While the dialog runs, accept steps in before Qt's
// own handling to check the target folder of a save. Set m_strInitialDir before DoModal, which
// reads it once at the start.
CFileDialog::CFileDialog(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                         unsigned flags, const std::string& filter, QWidget* parent)
    : QFileDialog(parent), m_strFileName(fileName) {
    setObjectName("CFileDialog");
    // The tree view looked up below belongs to Qt's widget dialog; a native one would not offer
    // it.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so its option is the inverse of the flag: without
    // OFN_OVERWRITEPROMPT the question is switched off.
    setOption(QFileDialog::DontConfirmOverwrite, (flags & OFN_OVERWRITEPROMPT) == 0);
    setOption(QFileDialog::ReadOnly, false);
    setDefaultSuffix(QString::fromStdString(defaultExtension));
    const QStringList filters = NameFilters(filter);
    if (!filters.isEmpty()) setNameFilters(filters);
    // The framework's texts carry their patterns already.
    setOption(QFileDialog::HideNameFilterDetails, true);
    // Size and date read whole; the name takes the rest.
    resize(960, 600);
    if (auto* view = findChild<QTreeView*>("treeView")) {
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for the whole header, which would otherwise put column 0 back to
        // fitting its contents.
        view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

int CFileDialog::DoModal() {
    QString start = QString::fromStdString(m_strInitialDir);
    if (start.isEmpty() || !QDir(start).exists())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QDir(start).exists()) start = QDir::homePath();
    setDirectory(start);
    if (!m_strFileName.empty()) selectFile(QString::fromStdString(m_strFileName));
    // The numbers match platform::IDOK and platform::IDCANCEL; an accepted dialog without a
    // selected file counts as cancelled.
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty() ? 1 : 2;
}

std::string CFileDialog::GetPathName() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : QDir::cleanPath(files.front()).toStdString();
}

void CFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()) {
        const QFileInfo file(files.front());
        // A path that is itself a folder is left to Qt's handling; only a file whose parent folder
        // is missing is refused here.
        if (!file.isDir() && !QFileInfo(file.absolutePath()).isDir()) {
            platform::MessageBoxRequest request;
            request.text = "保存先のフォルダーが存在しません。\n保存先：" + file.absolutePath().toStdString();
            request.caption = windowTitle().toStdString();
            request.style = platform::MB_OK | platform::MB_ICONWARNING;
            request.ownerWindow = this;
            platform::ShowMessage(request);
            // Returning without the base call keeps the dialog open, so the user can correct the
            // path.
            return;
        }
    }
    QFileDialog::accept();
}

QStringList CFileDialog::NameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = QString::fromStdString(filter).split('|');
    // Walks text and pattern in pairs; an unpaired last part is ignored. "Text|*.a;*.b||" splits
    // into "Text", "*.a;*.b", "" and "", which gives "Text (*.a *.b)" and stops at the empty third
    // part.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        // Qt reads the patterns from the last parentheses of a filter text.
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return out;
}

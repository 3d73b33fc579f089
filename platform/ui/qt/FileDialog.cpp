// The framework's file dialog over Qt's file dialog.
#include "platform/ui/qt/FileDialog.h"

#include <QDir>

CFileDialog::CFileDialog(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                         unsigned flags, const std::string& filter, QWidget* parent)
    : QFileDialog(parent), m_strFileName(fileName) {
    setObjectName("CFileDialog");
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, (flags & OFN_OVERWRITEPROMPT) == 0);
    setOption(QFileDialog::ReadOnly, false);
    setDefaultSuffix(QString::fromStdString(defaultExtension));
    const QStringList filters = NameFilters(filter);
    if (!filters.isEmpty()) setNameFilters(filters);
    // The framework's texts carry their patterns already.
    setOption(QFileDialog::HideNameFilterDetails, true);
}

int CFileDialog::DoModal() {
    if (!m_strInitialDir.empty() && QDir(QString::fromStdString(m_strInitialDir)).exists())
        setDirectory(QString::fromStdString(m_strInitialDir));
    if (!m_strFileName.empty()) selectFile(QString::fromStdString(m_strFileName));
    return exec() == QDialog::Accepted && !selectedFiles().isEmpty() ? 1 : 2;
}

std::string CFileDialog::GetPathName() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : QDir::cleanPath(files.front()).toStdString();
}

QStringList CFileDialog::NameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        // Qt reads the patterns from the last parentheses of a filter text.
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return out;
}

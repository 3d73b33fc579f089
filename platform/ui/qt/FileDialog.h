#pragma once
// The framework's file dialog over Qt's own (never the desktop's) file
// dialog, so that it looks alike everywhere and tests can drive it: the
// dialog is "CFileDialog". Filters come in the framework's form
// "Text|pattern|Text|pattern||".
#include <QFileDialog>

#include <string>

class CFileDialog : public QFileDialog {
public:
    enum : unsigned { OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4 };

    CFileDialog(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName, unsigned flags,
                const std::string& filter, QWidget* parent = nullptr);

    // The folder the dialog opens in (empty or missing: the user's documents
    // folder, else the home folder).
    std::string m_strInitialDir;

    // IDOK (1) with a file chosen, else IDCANCEL (2).
    int DoModal();
    // The chosen file's full path.
    std::string GetPathName() const;

    // The framework's filter text as Qt's name filters.
    static QStringList NameFilters(const std::string& filter);

    // A save dialog refuses a file in a folder that is not there, at once.
    void accept() override;

private:
    std::string m_strFileName;
};

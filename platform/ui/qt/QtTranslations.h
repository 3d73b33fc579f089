#pragma once
// Qt's own texts (the file dialog's labels and buttons, its overwrite
// question, the standard buttons) in Japanese, from Qt's translations folder
// (Debian package qt6-translations-l10n). Needs a QApplication.
namespace platform {

// Loads and installs the translations once; false when they are not there
// (Qt's texts then stay English).
bool InstallQtTranslations();

}  // namespace platform

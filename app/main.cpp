// Program entry: the Qt application, the platform's Qt services, then one
// start-up and shutdown of the application object.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/QV72toWZ56App.h"
#include "app/dialogs/DQV0030.h"
#include "export/CoreParts.h"
#include "platform/base/System.h"
#include "platform/files/ReplacementFile.h"
#include "platform/ui/qt/QtLoginDialog.h"
#include "platform/ui/qt/QtMessageBox.h"
#include "platform/ui/qt/QtPasswordPrompt.h"
#include "platform/ui/qt/QtProgressWindow.h"
#include "platform/ui/qt/QtTranslations.h"

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display Qt would stop with a plugin error; say what is missing.
    if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "QV72toWZ56: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); the program needs a "
                     "desktop, where the user chooses the data and the conditions: start it in a desktop session\n");
        return 1;
    }
    // Past a file-size limit a write fails (and is reported) instead of
    // ending the process.
    platform::IgnoreFileSizeSignal();
    platform::SetUpMemoryPools();
    QApplication qt(argc, argv);
    // The argument text: what follows the program's path (and Qt's own
    // options, which Qt took out), as one line.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!platform::InstallQtTranslations())
        std::fprintf(stderr, "QV72toWZ56: Qt's Japanese translations were not found (Debian package "
                             "qt6-translations-l10n); Qt's own buttons stay English\n");
    platform::QtMessageBox boxes;
    platform::SetMessageBoxService(&boxes);
    platform::InstallQtProgressWindow();
    InstallQtPasswordPrompt();
    InstallQtLoginPrompt();
    CQtDataStatusConfirmation confirmation;
    platform::SetDataStatusConfirmation(&confirmation);

    // The calculators and the schedule forms, which the data set creates.
    RegisterCoreParts();
    CQV72toWZ56App app(commandLine);
    app.InitInstance();
    const int result = app.ExitInstance();
    platform::SetDataStatusConfirmation(nullptr);
    platform::SetMessageBoxService(nullptr);
    return result;
}

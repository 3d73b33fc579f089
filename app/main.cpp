// Program entry: the Qt application, the platform's Qt services, then one
// start-up and shutdown of the application object.
#include <QApplication>

#include <cstdio>
#include <string>

#include "app/QV72toWZ56App.h"
#include "app/dialogs/DQV0030.h"
#include "export/CoreParts.h"
#include "platform/base/System.h"
#include "platform/files/ReplacementFile.h"
#include "platform/ui/qt/QtDisplay.h"
#include "platform/ui/qt/QtLoginDialog.h"
#include "platform/ui/qt/QtMessageBox.h"
#include "platform/ui/qt/QtPasswordPrompt.h"
#include "platform/ui/qt/QtProgressWindow.h"
#include "platform/ui/qt/QtTranslations.h"

namespace {

// The argument text: what follows the program's path, as one line.
std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

// Where Qt would stop with a plugin error (or abort), the program says what
// is missing, in Japanese and in English, and a caller hears the outcome.
bool DisplayUsable(int argc, char** argv) {
    const platform::DisplayCheck display = platform::CheckDisplay(argc, argv);
    if (display.state == platform::DisplayCheck::State::Usable) return true;
    if (display.state == platform::DisplayCheck::State::NotSet) {
        std::fprintf(stderr,
                     "QV72toWZ56: 画面が見つかりません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。"
                     "データと条件は画面で選ぶため、デスクトップのセッションで起動してください。\n"
                     "QV72toWZ56: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); the program needs a "
                     "desktop, where the user chooses the data and the conditions: start it in a desktop session\n");
    } else {
        const char* names = display.names.c_str();
        std::fprintf(stderr,
                     "QV72toWZ56: 画面 %s に接続できません。データと条件は画面で選ぶため、デスクトップのセッションで"
                     "起動するか、DISPLAY（または WAYLAND_DISPLAY）の値を確かめてください。\n"
                     "QV72toWZ56: the display %s cannot be reached (nothing answers there); the program needs a "
                     "desktop, where the user chooses the data and the conditions: start it in a desktop session "
                     "or check DISPLAY (or WAYLAND_DISPLAY)\n",
                     names, names);
    }
    CQV72toWZ56App(CommandLine(argc, argv)).ReportStartupFailure();
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayUsable(argc, argv)) return 1;
    // Past a file-size limit a write fails (and is reported) instead of
    // ending the process.
    platform::IgnoreFileSizeSignal();
    platform::SetUpMemoryPools();
    QApplication qt(argc, argv);
    // Without Qt's own options, which Qt took out.
    const std::string commandLine = CommandLine(argc, argv);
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

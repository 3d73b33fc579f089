// Builds the demo data server from fixture text and, with --install, sets
// up the demo installation as the product's installer would.
//   qvdemo [--if-missing] [--install] [fixture]   (default tests/fixtures/demo/demo.txt)
//   qvdemo --oem-mode 1|2
//   qvdemo --login <user>   (the password on standard input)
//   qvdemo --logout
// The server goes under the data root ($QV_DATA_ROOT, else the user's data
// folder); an existing server of the same name is rebuilt, or with
// --if-missing kept. --install writes the product settings of the demo
// installation (program title, "CurrentFolder" and "ProgramFolder") under the
// settings root, naming this program's folder, where the build puts the
// product's program file QV72 with the version the export header reads.
// The other three build nothing: --oem-mode writes the platform's OEM mode
// (2: the program asks for the platform login); --login logs a user of the
// demo server in as a calling program does and prints the login session's
// number, which the calling program passes with OEM mode 2; --logout ends
// that login.
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "tools/qvdemo/DemoBuilder.h"
#include "tools/qvdemo/DemoInstallation.h"
#include "foundation/ComObject.h"
#include "platform/base/FileVersion.h"
#include "platform/db/DataServer.h"
#include "platform/settings/SettingsStore.h"

namespace {

int Install() {
    const std::string self = platform::GetModuleFileName();
    if (self.empty()) {
        std::cerr << "qvdemo: cannot tell the folder of this program\n";
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    try {
        WriteDemoInstallation(folder);
    } catch (const CQVException& e) {
        std::cerr << "qvdemo: the installation settings cannot be written: " << e.GetMessage() << "\n";
        return 1;
    }
    std::cout << "demo installation in " << folder.string() << "\n";
    if (platform::CFileVersionInfo info; !info.Read((folder / "QV72").string()))
        std::cerr << "qvdemo: " << (folder / "QV72").string()
                  << " is missing or carries no version; exports name no product version\n";
    return 0;
}

// One line of standard input, not echoed on a terminal.
std::string ReadPassword() {
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::cerr << "password: " << std::flush;
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    return password;
}

int Login(const std::string& user) {
    const int32_t session = LoginDemoUser(user, ReadPassword());
    if (session == 0) {
        std::cerr << "qvdemo: the login of " << user << " on " << kDemoServer << " was refused\n";
        return 1;
    }
    std::cout << session << "\n";
    return 0;
}

constexpr const char* kUsage =
    "usage: qvdemo [--if-missing] [--install] [fixture]\n"
    "       qvdemo --oem-mode 1|2\n"
    "       qvdemo --login <user>   (the password on standard input)\n"
    "       qvdemo --logout\n";

}  // namespace

int main(int argc, char** argv) {
    // The platform's settings and login, which build nothing.
    if (argc == 3 && std::strcmp(argv[1], "--oem-mode") == 0) {
        const std::string mode = argv[2];
        if (mode != "1" && mode != "2") {
            std::cerr << kUsage;
            return 2;
        }
        if (!WriteDemoOEMMode(std::stoi(mode))) {
            std::cerr << "qvdemo: the OEM mode cannot be written under " << platform::SettingsRoot().string() << "\n";
            return 1;
        }
        std::cout << "OEM mode " << mode << "\n";
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--login") == 0) return Login(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--logout") == 0) {
        LogoutDemoUser();
        return 0;
    }
    bool ifMissing = false, install = false;
    std::filesystem::path fixture = "tests/fixtures/demo/demo.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0) ifMissing = true;
        else if (std::strcmp(argv[i], "--install") == 0) install = true;
        else if (argv[i][0] == '-') {
            std::cerr << kUsage;
            return 2;
        } else fixture = argv[i];
    }
    try {
        if (ifMissing && dataserver::ServerExists(FixtureServerName(fixture))) {
            std::cout << "data server " << FixtureServerName(fixture) << " present in "
                      << dataserver::DataRoot().string() << "\n";
        } else {
            std::string server = BuildDataServerFromFixture(fixture);
            std::cout << "built data server " << server << " in " << dataserver::ServerPath(server).string() << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "qvdemo: " << e.what() << "\n";
        return 1;
    }
    return install ? Install() : 0;
}

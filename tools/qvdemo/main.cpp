// Builds the demo data server from fixture text and, with --install, sets
// up the demo installation as the product's installer would.
//   qvdemo [--if-missing] [--install] [fixture]   (default tests/fixtures/demo/demo.txt)
// The server goes under the data root ($QV_DATA_ROOT, else the user's data
// folder); an existing server of the same name is rebuilt, or with
// --if-missing kept. --install writes the product settings of the demo
// installation (program title, "CurrentFolder" and "ProgramFolder") under the
// settings root, naming this program's folder, where the build puts the
// product's program file QV72 with the version the export header reads.
#include <cstring>
#include <iostream>

#include "tools/qvdemo/DemoBuilder.h"
#include "tools/qvdemo/DemoInstallation.h"
#include "foundation/ComObject.h"
#include "platform/base/FileVersion.h"
#include "platform/db/DataServer.h"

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

}  // namespace

int main(int argc, char** argv) {
    bool ifMissing = false, install = false;
    std::filesystem::path fixture = "tests/fixtures/demo/demo.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0) ifMissing = true;
        else if (std::strcmp(argv[i], "--install") == 0) install = true;
        else if (argv[i][0] == '-') {
            std::cerr << "usage: qvdemo [--if-missing] [--install] [fixture]\n";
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

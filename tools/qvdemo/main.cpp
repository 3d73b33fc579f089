// Builds the demo data server from fixture text.
//   qvdemo [--if-missing] [fixture]   (default tests/fixtures/demo/demo.txt)
// The server goes under the data root ($QV_DATA_ROOT, else the user's data
// folder); an existing server of the same name is rebuilt, or with
// --if-missing kept.
#include <cstring>
#include <iostream>

#include "dataset/DemoBuilder.h"
#include "platform/db/DataServer.h"

int main(int argc, char** argv) {
    bool ifMissing = false;
    std::filesystem::path fixture = "tests/fixtures/demo/demo.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0) ifMissing = true;
        else if (argv[i][0] == '-') {
            std::cerr << "usage: qvdemo [--if-missing] [fixture]\n";
            return 2;
        } else fixture = argv[i];
    }
    try {
        if (ifMissing && dataserver::ServerExists(FixtureServerName(fixture))) {
            std::cout << "data server " << FixtureServerName(fixture) << " present in "
                      << dataserver::DataRoot().string() << "\n";
            return 0;
        }
        std::string server = BuildDataServerFromFixture(fixture);
        std::cout << "built data server " << server << " in " << dataserver::ServerPath(server).string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "qvdemo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

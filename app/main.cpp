// Program entry: prints the program title and version.
#include <cstdio>
#include <string>

#include "foundation/QVFunc.h"

#ifndef QV_VERSION
#define QV_VERSION "0.0.0"
#endif

int main(int /*argc*/, char** /*argv*/) {
    std::string title;
    GetProgramTitle(title, 0);
    if (title.empty()) title = "QV72toWZ56";
    std::printf("%s %s\n", title.c_str(), QV_VERSION);
    return 0;
}

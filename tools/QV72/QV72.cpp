// Stands for the source product's program file in the demo installation:
// the export header reads the product's version from this file's version
// note (the build gives it one). Run, it prints that version.
#include <cstdio>

#include "platform/base/FileVersion.h"

int main() {
    platform::CFileVersionInfo info;
    std::string version;
    if (!info.Read(platform::GetModuleFileName()) ||
        !info.QueryValue("\\StringFileInfo\\041104b0\\ProductVersion", version)) {
        std::fprintf(stderr, "QV72: this file carries no version note\n");
        return 1;
    }
    std::printf("QV72 %s (the source product's program file of the demo installation)\n", version.c_str());
    return 0;
}

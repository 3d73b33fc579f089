// The demo installation's product settings.
#include "tools/qvdemo/DemoInstallation.h"

#include "foundation/QVRegist.h"

void WriteDemoInstallation(const std::filesystem::path& programFolder) {
    const std::filesystem::path folder = std::filesystem::absolute(programFolder).lexically_normal();
    // "/repo/build/" normalises to "/repo/build/": its name is the last part.
    const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();
    CQVRegist regist("DORVI", "Qv72", 1);
    regist.SetValue("", kDemoProgramTitle, "ProgramTitle");
    regist.SetValue("", named.parent_path().string() + "/", "CurrentFolder");
    regist.SetValue("", named.filename().string(), "ProgramFolder");
}

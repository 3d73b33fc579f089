// The demo installation's product settings, its OEM mode and its platform login.
#include "tools/qvdemo/DemoInstallation.h"

#include "foundation/QVRegist.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/settings/ZarnInstInf.h"

namespace {
// Names the product both in the settings key and in the platform login, so the two must keep using
// the same code.
constexpr const char* kProductCode = "Qv72";
}

void WriteDemoInstallation(const std::filesystem::path& programFolder) {
    // Made absolute first: a bare "build" has no parent, and "CurrentFolder" would come out as
    // just "/".
    const std::filesystem::path folder = std::filesystem::absolute(programFolder).lexically_normal();
    // "/repo/build/" normalises to "/repo/build/": its name is the last part.
    const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();
    CQVRegist regist("DORVI", kProductCode, 1);
    regist.SetValue("", kDemoProgramTitle, "ProgramTitle");
    // For "/repo/build" or "/repo/build/" this writes "/repo/", and "ProgramFolder" below gets
    // "build", so the two join to "/repo/build".
    regist.SetValue("", named.parent_path().string() + "/", "CurrentFolder");
    regist.SetValue("", named.filename().string(), "ProgramFolder");
}

bool WriteDemoOEMMode(int mode) {
    // The range test comes first, so any other mode returns false with nothing written.
    return (mode == 1 || mode == 2) && platform::WritePlatformNumber("", platform::kOEMModeValue, mode);
}

int32_t LoginDemoUser(const std::string& user, const std::string& password) {
    ZARNLOGINDATA login;
    // The session number is read only after a successful login; 0 is kept for a refusal, which is
    // how the caller tells the two apart.
    return ZarnCOSELoginUser(kProductCode, kDemoServer, kDemoDatabase, user, password, login) ? login.SessionNo : 0;
}

// Takes no session number: it acts on the login object that the platform hands back.
void LogoutDemoUser() { ZarnCOSECreateLogin()->Logout(); }

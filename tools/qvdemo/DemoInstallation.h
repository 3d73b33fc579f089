#pragma once
// The product settings of the demo installation, written as the product's
// installer writes them: the program title and the installation folder that
// holds the product's program file, whose version note the export header
// reads (platform/base/FileVersion.h). Beside them the platform's OEM mode
// and a platform login on the demo server, so that the demo reaches the
// program's login roads.
#include <cstdint>
#include <filesystem>
#include <string>

// The program title of the demo installation (the export's "PROGRAMNAME").
inline constexpr const char* kDemoProgramTitle = "固定資産減価償却";

// Writes "ProgramTitle", "CurrentFolder" and "ProgramFolder" at the product's
// settings key. `programFolder` holds the product's program file (QV72); the
// settings name it as an installation does: "CurrentFolder" the folder above
// it with a trailing separator, "ProgramFolder" its bare name, joined as they
// stand. A setting that cannot be written raises the settings' CQVException.
void WriteDemoInstallation(const std::filesystem::path& programFolder);

// The demo server and its database, as the demo fixture names them.
inline constexpr const char* kDemoServer = "DEMO";
inline constexpr const char* kDemoDatabase = "QV72DB";

// Writes the platform's OEM mode (1 or 2) under the settings root through
// the platform's own settings, which keep their file's checksum: in OEM
// mode 2 the program started by the user asks for the platform login. False
// when it could not be written.
bool WriteDemoOEMMode(int mode);

// Logs `user` in on the demo server's database for the product, as a calling
// program logs in before it starts the program with OEM mode 2 and its login
// session: the session's number, or 0 when the login is refused.
int32_t LoginDemoUser(const std::string& user, const std::string& password);
// Ends the current platform login and closes its session.
void LogoutDemoUser();

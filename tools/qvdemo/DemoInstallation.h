#pragma once
// The product settings of the demo installation, written as the product's
// installer writes them: the program title and the installation folder that
// holds the product's program file, whose version note the export header
// reads (platform/base/FileVersion.h).
#include <filesystem>

// The program title of the demo installation (the export's "PROGRAMNAME").
inline constexpr const char* kDemoProgramTitle = "固定資産減価償却";

// Writes "ProgramTitle", "CurrentFolder" and "ProgramFolder" at the product's
// settings key. `programFolder` holds the product's program file (QV72); the
// settings name it as an installation does: "CurrentFolder" the folder above
// it with a trailing separator, "ProgramFolder" its bare name, joined as they
// stand. A setting that cannot be written raises the settings' CQVException.
void WriteDemoInstallation(const std::filesystem::path& programFolder);

#pragma once
// Program files with a version note of the tests' choosing, as the build
// gives one (platform/base/FileVersion.h).
#include <filesystem>
#include <string>

namespace qvtest {

// The note's text for a string block ("041104b0") holding a ProductVersion
// and a FileVersion, with that block as the translation table.
std::string VersionNote(const std::string& block, const std::string& productVersion,
                        const std::string& fileVersion = "");

// Writes a small 64-bit ELF file whose section `section` (".qvversion", the
// note's) holds `note`, creating the folders on the way.
void WriteVersionNoteFile(const std::filesystem::path& path, const std::string& note,
                          const std::string& section = ".qvversion");

}  // namespace qvtest

#pragma once
// Temporary files that carry the id of the process writing them: a file whose
// writer was killed is found by that id and removed by a later writer.
// Names are "<prefix><pid>-<anything>".
#include <filesystem>
#include <string>

namespace platform {

// The start of this process's temporary names: `prefix`, the process id, '-'.
std::string TemporaryNameStart(const std::string& prefix);

// Removes the regular files of the folder (an open folder descriptor, or a
// path) named "<prefix><pid>-..." whose process no longer runs. A file of a
// live process, of another user's process or of any other name stays.
void RemoveDeadTemporaries(int folderFd, const std::string& prefix);
void RemoveDeadTemporaries(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace platform

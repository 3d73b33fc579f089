#pragma once
// Temporary files that this program writes beside their targets, named
// "<prefix><pid>-<six letters or digits>" and locked by their writer from
// creation until they are renamed or removed. A file left by a killed run is
// removed by a later writer into that folder; a run in another pid namespace
// (a container, another computer on a network folder) is known by its lock,
// not by its process id.
#include <sys/types.h>

#include <string>

namespace platform {

// Creates a new temporary file "<prefix><this pid>-<six characters>" in the
// folder (an open folder descriptor), write-only and close-on-exec with
// `mode` less the umask, and takes its lock. The lock lasts as long as the
// file's open description, this descriptor or a duplicate of it: keep one
// open until the file is renamed or removed. Where the file system takes no
// lock the file is made without one (and the clean-up leaves it). The
// descriptor, with the name in `name`; -1 with errno when no file was made,
// `name` the one that failed (empty when every name tried was taken).
int CreateTemporary(int folderFd, const std::string& prefix, mode_t mode, std::string& name);

// Removes the temporary files of `prefix` in the folder that a killed run
// left: regular files named exactly as CreateTemporary names them, of the
// user this process runs as, whose lock is free. Any other file stays, and so
// does one whose lock cannot be tried (a file system without locks).
void RemoveDeadTemporaries(int folderFd, const std::string& prefix);

}  // namespace platform

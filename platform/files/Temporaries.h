#pragma once
// Temporary files that this program writes beside their targets, named
// ".<prefix><pid>-<six letters or digits>.tmp" and locked by their writer from
// creation until they are renamed or removed. A file left by a killed run is
// removed by a later writer into that folder; a run in another pid namespace
// (a container, another computer on a network folder) is known by its lock,
// not by its process id. A writer never gives its target a name of that form
// (IsTemporaryName), so a finished file is never taken for a dead run's.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Creates a new temporary file ".<prefix><this pid>-<six characters>.tmp" in the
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
// Files named as earlier versions named them, without the leading '.' and the
// ".tmp", stay: such a name may be a finished file's.
void RemoveDeadTemporaries(int folderFd, const std::string& prefix);

// True when `name` has the form of a temporary file's, whatever its prefix:
// '.', any text, a digit, '-', six letters or digits, ".tmp". A file may not
// be given such a name, as a later clean-up could take it for a dead run's.
bool IsTemporaryName(std::string_view name);

// How the temporary files of `prefix` of this process are named, with
// "XXXXXX" for the six characters, for a message.
std::string TemporaryNamePattern(const std::string& prefix);

}  // namespace platform

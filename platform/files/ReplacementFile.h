#pragma once
// A file that replaces its target whole or not at all: the text is written to
// a new temporary file in the target's folder, which takes the target's name
// by one rename only after every write, the flush to disk and the close have
// succeeded. Until then an earlier file of that name stays as it was, and a
// temporary file that is not committed is removed (also by the destructor).
//
// The folder is opened once and every step works relative to it, and the
// target's own name is never followed: only a regular file (or nothing) is
// replaced, never a symbolic link, a device, a FIFO or a folder, whenever
// such a thing is put there. A replaced file keeps its permission bits (not
// setuid, setgid or sticky) and its owner and group; the file of another
// owner that this process cannot give back to that owner is not replaced.
// The temporary file is locked while it is in use; those of runs that were
// killed, whose lock is free, are removed by a later Create. A target whose
// name has the temporary files' form (platform::IsTemporaryName) is refused,
// so that no clean-up ever takes a finished file for a killed run's.
#include <sys/types.h>

#include <cstddef>
#include <string>

class CReplacementFile {
public:
    // What stands at the target and is not replaced, though the system would
    // allow the step; or a target name of a temporary file's form.
    enum class Refusal { None, Link, NotAFile, OtherOwner, TemporaryName };

    CReplacementFile() = default;
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Creates an empty temporary file named '.', `prefix`, the process id, '-',
    // six random characters and ".tmp" in the folder of `target`, locked until
    // it is renamed or removed. The new file takes the
    // permission bits and the owner of an existing regular target, else the
    // usual mode of a new file. 1 when created; 0 with the error text.
    int Create(const std::string& target, const std::string& prefix);
    // 1 when every byte was written; 0 with the error text (the first error stays).
    int Write(const char* data, std::size_t size);
    // Flushes the file to disk, closes it and renames it onto the target when
    // the target is missing or a regular file of the same owner. 1 when the
    // target now holds the new text; 0 with the error text, the temporary file
    // removed and the target untouched.
    int Commit();
    // Removes the temporary file unless it was committed.
    void Discard();

    const std::string& GetTempPath() const { return m_strTempPath; }
    const std::string& GetTargetPath() const { return m_strTarget; }
    // The system's text of the first failure, and the file or folder it concerns.
    const std::string& GetErrorText() const { return m_strError; }
    const std::string& GetErrorPath() const { return m_strErrorPath; }
    // The errno of that failure (0 when none), for a message in the user's
    // words; for a refusal the nearest one (ELOOP, EEXIST, EPERM, EINVAL).
    int GetErrorNumber() const { return m_nError; }
    // The refusal that was that failure, None when it was the system's.
    Refusal GetRefusal() const { return m_refusal; }

private:
    int Failed(const std::string& path);
    int Refused(const std::string& path, Refusal refusal);
    // None when the target may be replaced now, else why not.
    Refusal CheckTarget() const;
    void CloseFolder();
    void ReleaseLock();

    std::string m_strTarget;
    std::string m_strName;  // the target's name in its folder
    std::string m_strTempPath;
    std::string m_strTempName;
    std::string m_strError;
    std::string m_strErrorPath;
    int m_folderFd = -1;
    int m_nError = 0;
    Refusal m_refusal = Refusal::None;
    int m_fd = -1;
    int m_lockFd = -1;  // holds the temporary file's lock past m_fd's close
    uid_t m_owner = 0;  // the temporary file's owner and group
    gid_t m_group = 0;
    bool m_bCommitted = false;
};

namespace platform {

// A write past the process's file-size limit kills the process unless the
// signal is ignored; ignored, the write fails with EFBIG and is reported.
// Leaves a handler of the program's own in place. CReplacementFile::Create
// calls it; a program calls it at start-up for its other files.
void IgnoreFileSizeSignal();

}  // namespace platform

// A file written beside its target and renamed into place once it is complete.
#include "platform/files/ReplacementFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files/Temporaries.h"

namespace fs = std::filesystem;

namespace {

using Refusal = CReplacementFile::Refusal;

}  // namespace

namespace platform {

void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform

CReplacementFile::~CReplacementFile() {
    Discard();
    CloseFolder();
}

int CReplacementFile::Failed(const std::string& path) {
    if (m_strError.empty()) {
        m_nError = errno;
        m_strError = std::strerror(errno);
        m_strErrorPath = path;
    }
    return 0;
}

int CReplacementFile::Refused(const std::string& path, Refusal refusal) {
    if (m_strError.empty()) {
        m_refusal = refusal;
        // The nearest system error, for callers that put the reason in their own words.
        switch (refusal) {
        case Refusal::Link: m_nError = ELOOP, m_strError = "a symbolic link is not replaced"; break;
        case Refusal::NotAFile: m_nError = EEXIST, m_strError = "only a regular file is replaced"; break;
        case Refusal::TemporaryName: m_nError = EINVAL, m_strError = "a temporary file's name is not given"; break;
        default: m_nError = EPERM, m_strError = "the file of another owner is not replaced"; break;
        }
        m_strErrorPath = path;
    }
    return 0;
}

void CReplacementFile::CloseFolder() {
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_folderFd = -1;
}

int CReplacementFile::Create(const std::string& target, const std::string& prefix) {
    Discard();
    CloseFolder();
    m_strError.clear();
    m_strErrorPath.clear();
    m_nError = 0;
    m_refusal = Refusal::None;
    m_bCommitted = false;
    platform::IgnoreFileSizeSignal();
    const fs::path path(target);
    m_strTarget = target;
    m_strName = path.filename().string();
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    if (m_strName.empty() || m_strName == "." || m_strName == "..") {
        errno = EISDIR;
        return Failed(target);
    }
    // A later Create would take the finished file for a killed run's.
    if (platform::IsTemporaryName(m_strName)) return Refused(target, Refusal::TemporaryName);
    // Every later step names the files relative to this folder, whatever
    // happens to the path that led to it.
    m_folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) return Failed(folder.string());
    platform::RemoveDeadTemporaries(m_folderFd, prefix);

    struct stat old {};
    const bool replacing =
        ::fstatat(m_folderFd, m_strName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    // A replacement is its owner's alone until it has the target's mode.
    std::string name;
    m_fd = platform::CreateTemporary(m_folderFd, prefix, replacing ? 0600 : 0666, name);
    if (m_fd < 0) return Failed((name.empty() ? folder : folder / name).string());
    m_strTempName = name;
    m_strTempPath = (folder / name).string();
    // The lock marks the file as a live run's until it is renamed or
    // removed, past the close that reports the last write's failure.
    m_lockFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_lockFd < 0) {
        Failed(m_strTempPath);
        Discard();
        return 0;
    }
    struct stat made {};
    if (::fstat(m_fd, &made) != 0) {
        Failed(m_strTempPath);
        Discard();
        return 0;
    }
    m_owner = made.st_uid;
    m_group = made.st_gid;
    if (!replacing) return 1;
    // A replaced file keeps its owner and group (where this process may give
    // them) and its permission bits, never setuid, setgid or sticky.
    if (old.st_uid != m_owner || old.st_gid != m_group) {
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            if (errno == EPERM) Refused(target, Refusal::OtherOwner);
            else Failed(m_strTempPath);
            Discard();
            return 0;
        }
        m_owner = old.st_uid;
        m_group = old.st_gid;
    }
    if (::fchmod(m_fd, old.st_mode & 0777) != 0) {
        Failed(m_strTempPath);
        Discard();
        return 0;
    }
    return 1;
}

int CReplacementFile::Write(const char* data, std::size_t size) {
    if (!m_strError.empty()) return 0;
    if (m_fd < 0) {
        errno = EBADF;
        return Failed(m_strTempPath);
    }
    while (size > 0) {
        ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(m_strTempPath);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 1;
}

Refusal CReplacementFile::CheckTarget() const {
    struct stat st {};
    // Nothing there, or what cannot be looked at, is left to the rename.
    if (::fstatat(m_folderFd, m_strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Refusal::None;
    if (S_ISLNK(st.st_mode)) return Refusal::Link;
    if (!S_ISREG(st.st_mode)) return Refusal::NotAFile;
    if (st.st_uid != m_owner || st.st_gid != m_group) return Refusal::OtherOwner;
    return Refusal::None;
}

int CReplacementFile::Commit() {
    if (m_fd < 0 && m_strError.empty()) {
        errno = EBADF;
        Failed(m_strTempPath);
    }
    if (m_strError.empty() && ::fsync(m_fd) != 0) Failed(m_strTempPath);
    if (m_fd >= 0) {
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0) Failed(m_strTempPath);
    }
    // The target is looked at again right before the rename, which itself
    // never follows a link: what stands there now is what is replaced.
    if (m_strError.empty()) {
        if (const Refusal refusal = CheckTarget(); refusal != Refusal::None) Refused(m_strTarget, refusal);
        else if (::renameat(m_folderFd, m_strTempName.c_str(), m_folderFd, m_strName.c_str()) != 0)
            Failed(m_strTarget);
    }
    if (!m_strError.empty()) {
        Discard();
        CloseFolder();
        return 0;
    }
    m_bCommitted = true;
    ReleaseLock();
    // The new name itself reaches the disk with its folder.
    ::fsync(m_folderFd);
    CloseFolder();
    return 1;
}

void CReplacementFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_bCommitted && !m_strTempName.empty()) ::unlinkat(m_folderFd, m_strTempName.c_str(), 0);
    ReleaseLock();
    m_strTempPath.clear();
    m_strTempName.clear();
}

void CReplacementFile::ReleaseLock() {
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}

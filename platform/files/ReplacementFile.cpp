// A file written beside its target and renamed into place once it is complete.
#include "platform/files/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string RandomSuffix(std::mt19937& random) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string s;
    for (int i = 0; i < 6; ++i) s += kChars[pick(random)];
    return s;
}

// The file the target names: a symbolic link is followed, so the link stays.
fs::path ResolveTarget(const std::string& target) {
    std::error_code ec;
    fs::path path(target);
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

}  // namespace

CReplacementFile::~CReplacementFile() { Discard(); }

int CReplacementFile::Failed(const std::string& path) {
    if (m_strError.empty()) {
        m_strError = std::strerror(errno);
        m_strErrorPath = path;
    }
    return 0;
}

int CReplacementFile::Create(const std::string& target, const std::string& prefix) {
    Discard();
    m_strError.clear();
    m_strErrorPath.clear();
    m_bCommitted = false;
    const fs::path resolved = ResolveTarget(target);
    m_strTarget = resolved.string();
    fs::path folder = resolved.parent_path();
    if (folder.empty()) folder = ".";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = (folder / (prefix + RandomSuffix(random))).string();
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (m_fd >= 0) {
            m_strTempPath = path;
            break;
        }
        if (errno != EEXIST) return Failed(path);
    }
    if (m_fd < 0) return Failed(folder.string());
    // A replaced file keeps its permissions.
    struct stat st {};
    if (::stat(m_strTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(m_fd, st.st_mode & 07777) != 0) {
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
    if (m_strError.empty() && ::rename(m_strTempPath.c_str(), m_strTarget.c_str()) != 0) Failed(m_strTarget);
    if (!m_strError.empty()) {
        Discard();
        return 0;
    }
    m_bCommitted = true;
    // The new name itself reaches the disk with its folder.
    fs::path folder = fs::path(m_strTarget).parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 1;
}

void CReplacementFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_bCommitted && !m_strTempPath.empty()) ::unlink(m_strTempPath.c_str());
    m_strTempPath.clear();
}

// Temporary files named by their writer's process and held by its lock, and
// the removal of those whose writer is gone.
#include "platform/files/Temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <random>
#include <string_view>

namespace platform {

namespace {

// The characters mkstemp puts in its six.
constexpr std::string_view kSuffixChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

std::string RandomSuffix(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixChars.size() - 1);
    std::string s;
    for (std::size_t i = 0; i < kSuffixLength; ++i) s += kSuffixChars[pick(random)];
    return s;
}

// What makes the name of a temporary file: the leading '.' and the ending,
// which no target may have.
constexpr std::string_view kLead = ".";
constexpr std::string_view kEnd = ".tmp";

std::string TemporaryName(const std::string& prefix, pid_t pid, const std::string& six) {
    return std::string(kLead) + prefix + std::to_string(pid) + "-" + six + std::string(kEnd);
}

// `name` without the lead and the end; false when it lacks either.
bool StripMark(std::string_view& name) {
    if (name.size() < kLead.size() + kEnd.size() || !name.starts_with(kLead) || !name.ends_with(kEnd)) return false;
    name.remove_prefix(kLead.size());
    name.remove_suffix(kEnd.size());
    return true;
}

// "-<six>" at the end of `name`, which it then drops.
bool StripSuffix(std::string_view& name) {
    if (name.size() < 1 + kSuffixLength) return false;
    const std::string_view six = name.substr(name.size() - kSuffixLength);
    if (name[name.size() - kSuffixLength - 1] != '-' || six.find_first_not_of(kSuffixChars) != std::string_view::npos)
        return false;
    name.remove_suffix(1 + kSuffixLength);
    return true;
}

// ".<prefix><pid>-<six>.tmp" as CreateTemporary makes it: the pid in decimal
// without leading zeros, the six of the suffix alphabet.
bool IsTemporaryNameOf(std::string_view name, std::string_view prefix) {
    if (!StripMark(name) || !StripSuffix(name) || !name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    int64_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return ec == std::errc() && end == name.data() + name.size() && name.front() >= '1' && name.front() <= '9' &&
           pid <= INT32_MAX;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// An open-file-description lock over the whole file: it conflicts between
// processes and between two opens in one process, and it is not dropped when
// the process closes another descriptor of the file.
int LockWholeFile(int fd, short type, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    int result;
    while ((result = ::fcntl(fd, command, &lock)) != 0 && errno == EINTR) {
    }
    return result;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
    // Any prefix may end in digits, so only the pid's last digit is certain.
    return StripMark(name) && StripSuffix(name) && !name.empty() && name.back() >= '0' && name.back() <= '9';
}

std::string TemporaryNamePattern(const std::string& prefix) {
    return TemporaryName(prefix, ::getpid(), std::string(kSuffixLength, 'X'));
}

int CreateTemporary(int folderFd, const std::string& prefix, mode_t mode, std::string& name) {
    const pid_t pid = ::getpid();
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = TemporaryName(prefix, pid, RandomSuffix(random));
        const int fd = ::openat(folderFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            name = std::move(candidate);
            return -1;
        }
        // Without a lock there is nothing a clean-up could take for free.
        if (LockWholeFile(fd, F_WRLCK, F_OFD_SETLKW) != 0) {
            name = std::move(candidate);
            return fd;
        }
        // A clean-up may have taken the file between its creation and the
        // lock: then the name no longer leads to it, and another is made.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::fstatat(folderFd, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            name = std::move(candidate);
            return fd;
        }
        ::close(fd);
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

void RemoveDeadTemporaries(int folderFd, const std::string& prefix) {
    // The listing reads through its own descriptor, so the caller's stays
    // open and positioned as it was.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryNameOf(entry->d_name, prefix)) continue;
        struct stat listed {};
        if (::fstatat(folderFd, entry->d_name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(listed.st_mode) ||
            listed.st_uid != user)
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // A live writer holds its write lock, so a read lock is free only
        // when none does; the file is removed while this lock is held, and
        // only if the name still leads to the file that was locked.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && SameFile(opened, listed) && LockWholeFile(fd, F_RDLCK, F_OFD_SETLK) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace platform

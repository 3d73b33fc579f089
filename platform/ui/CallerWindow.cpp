// The calling program's window, reached through its datagram endpoint.
#include "platform/ui/CallerWindow.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"

namespace platform {

namespace {

using zarnerr::kCallerNotSent;
using zarnerr::kNoCallerWindow;

std::filesystem::path RuntimeFolder() {
    // An empty variable counts as unset. The fallback name carries the user id, so that users
    // sharing /tmp get separate folders.
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
    return std::filesystem::path("/tmp") / ("qv72-" + std::to_string(getuid()));
}

// The user's own folder that no one else may enter or change.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string& why) {
    // lstat does not follow a symbolic link, so a link to a folder fails the directory test below.
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        why = "no runtime folder " + folder.string();
        return false;
    }
    // 077 covers all group and other permissions: mode 0700 leaves 0 and passes, 0750 leaves 050
    // and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        why = "runtime folder " + folder.string() + " is not the user's private folder";
        return false;
    }
    return true;
}

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // Equal size is refused as well, because the copy below includes the terminating zero.
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Gives 1 when the whole text went out as one datagram, else 0 with the last error set.
// kNoCallerWindow stands for an endpoint that cannot be addressed, kCallerNotSent for a failure of
// the socket or the send.
int Send(int64_t window, const std::string& text) {
    const std::filesystem::path path = CallerEndpointPath(window);
    if (path.empty()) {
        HultSetLastError(kNoCallerWindow, "no caller window");
        return 0;
    }
    std::string why;
    if (!IsPrivateFolder(path.parent_path(), why)) {
        HultSetLastError(kNoCallerWindow, why);
        return 0;
    }
    struct stat st {};
    // The endpoint has to be a socket owned by this user; a link in its place is not followed.
    if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid()) {
        HultSetLastError(kNoCallerWindow, "no endpoint of the user at " + path.string());
        return 0;
    }
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        HultSetLastError(kNoCallerWindow, "endpoint path too long");
        return 0;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        HultSetLastError(kCallerNotSent, std::strerror(errno));
        return 0;
    }
    // Does not wait: a full queue at the receiver becomes an error instead of blocking the caller.
    // MSG_NOSIGNAL keeps a broken connection from raising SIGPIPE.
    const ssize_t sent = sendto(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Saved first, since close may overwrite errno.
    const int error = errno;
    close(fd);
    if (sent != static_cast<ssize_t>(text.size())) {
        HultSetLastError(kCallerNotSent, std::string("cannot send to the caller: ") + std::strerror(error));
        return 0;
    }
    return 1;
}

}  // namespace

// Sender and receiver both take the path from here, so they meet by window number alone: 42 gives
// qv72-caller-42. Zero and negative numbers give an empty path, which Send reports and
// CallerEndpoint leaves unopened.
std::filesystem::path CallerEndpointPath(int64_t window) {
    if (window <= 0) return {};
    return RuntimeFolder() / ("qv72-caller-" + std::to_string(window));
}

int EnableCallerWindow(int64_t window, bool enable) { return Send(window, enable ? "ENABLE" : "DISABLE"); }

int SetCallerForegroundWindow(int64_t window) { return Send(window, "FOREGROUND"); }

// The words and their order must match ParseCallerMessage, for example "POST 1024 1 -5".
int PostCallerMessage(int64_t window, uint32_t message, int64_t wParam, int64_t lParam) {
    return Send(window, "POST " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                            std::to_string(lParam));
}

std::optional<CallerMessage> ParseCallerMessage(const std::string& text) {
    CallerMessage m;
    if (text == "DISABLE" || text == "ENABLE" || text == "FOREGROUND") {
        m.kind = text;
        return m;
    }
    std::istringstream in(text);
    std::string kind, rest;
    // Requires the three numbers and nothing after them; the last read has to fail. A number too
    // large for its field also fails the extraction and gives nullopt.
    if (!(in >> kind >> m.message >> m.wParam >> m.lParam) || kind != "POST" || (in >> rest)) return std::nullopt;
    m.kind = kind;
    return m;
}

CallerEndpoint::CallerEndpoint(int64_t window) : m_path(CallerEndpointPath(window)) {
    if (m_path.empty()) return;
    const std::filesystem::path folder = m_path.parent_path();
    // Only the fallback folder is created here. The result of mkdir is not needed: the folder may
    // already exist, and IsPrivateFolder decides either way.
    if (!std::getenv("XDG_RUNTIME_DIR") || !*std::getenv("XDG_RUNTIME_DIR")) mkdir(folder.c_str(), 0700);
    std::string why;
    sockaddr_un address;
    if (!IsPrivateFolder(folder, why) || !FillAddress(m_path, address)) return;
    struct stat st {};
    // bind fails on a path that exists, so a socket left by an earlier run is removed first. Any
    // other kind of file stays, and bind then fails.
    if (lstat(m_path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(m_path.c_str());
    m_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return;
    if (bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(m_fd);
        // A negative m_fd means no endpoint: Receive answers nullopt, and the destructor does not
        // unlink a path this object never bound.
        m_fd = -1;
    }
}

CallerEndpoint::~CallerEndpoint() {
    if (m_fd < 0) return;
    close(m_fd);
    unlink(m_path.c_str());
}

std::optional<CallerMessage> CallerEndpoint::Receive(int timeoutMs) {
    if (m_fd < 0) return std::nullopt;
    pollfd p{m_fd, POLLIN, 0};
    // A timeout of 0 only looks, a negative one waits without limit. An interrupted wait gives
    // nullopt just like an expired one.
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    // The longest text Send writes is a POST with 5 + 10 + 1 + 20 + 1 + 20 = 57 bytes. recv drops
    // whatever part of a datagram exceeds the buffer.
    char buffer[256];
    const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    return ParseCallerMessage(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace platform

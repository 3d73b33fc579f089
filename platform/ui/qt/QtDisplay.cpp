// The display check before the Qt application.
#include "platform/ui/qt/QtDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Finds out whether a display is reachable by connecting to it and dropping the connection at
// once. CheckDisplay first looks for a platform choice made for Qt, then tries the Wayland socket
// and after it the X server; one answer is enough. SetValue treats an empty variable as unset, so
// the two probes get a name of at least one character, which the Wayland one relies on when it
// looks at the first.
const char* SetValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Qt takes "-platform" and "-display" with one dash or two.
bool NamesQtPlatform(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Dropping one dash turns "--platform" into "-platform", so one comparison covers both
        // spellings.
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg == "-platform" || arg == "-display") return true;
    }
    return false;
}

bool XDisplayAnswers(const char* name) {
    // xcb_connect returns an object even when it fails, so the error is queried separately and the
    // object is released in both cases.
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket: the name as a path when it is one, else in the
// runtime folder.
bool WaylandDisplayAnswers(const char* name) {
    std::string path = name;
    if (path.front() != '/') {
        const char* runtime = SetValue("XDG_RUNTIME_DIR");
        if (!runtime) return false;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    // The path and its closing zero must both fit into sun_path; a longer one counts as no answer
    // instead of being cut to another path.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

}  // namespace

DisplayCheck CheckDisplay(int argc, const char* const* argv) {
    if (SetValue("QT_QPA_PLATFORM") || NamesQtPlatform(argc, argv)) return {};
    const char* x = SetValue("DISPLAY");
    const char* wayland = SetValue("WAYLAND_DISPLAY");
    if (!x && !wayland) return {DisplayCheck::State::NotSet, ""};
    if ((wayland && WaylandDisplayAnswers(wayland)) || (x && XDisplayAnswers(x))) return {};
    // Lists the X name first: ":0" and "wayland-0" give ":0, wayland-0", while a single name
    // stands without a comma.
    std::string names = x ? x : "";
    if (wayland) names += (names.empty() ? "" : ", ") + std::string(wayland);
    return {DisplayCheck::State::Unreachable, names};
}

}  // namespace platform

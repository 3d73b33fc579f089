#pragma once
// The window of a calling program, as the program started by it reaches it:
// the caller-window number of the command line names an endpoint, a Unix
// datagram socket "qv72-caller-<number>" in the user's runtime folder
// ($XDG_RUNTIME_DIR, else /tmp/qv72-<uid>). An endpoint is used only when the
// folder belongs to the user and is closed to everyone else, and the socket
// belongs to the user too; anything else reaches no window.
//
// Each operation is one datagram of text:
//   "DISABLE", "ENABLE", "FOREGROUND"  (the window's state)
//   "POST <message> <wParam> <lParam>" (a posted message, decimal numbers)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The endpoint of a caller-window number; empty for 0 or a negative number.
std::filesystem::path CallerEndpointPath(int64_t window);

// 1 when the datagram was handed to the caller's endpoint; 0 (platform's last
// error set) for window 0, a missing or foreign endpoint or a failed send.
int EnableCallerWindow(int64_t window, bool enable);
int SetCallerForegroundWindow(int64_t window);
int PostCallerMessage(int64_t window, uint32_t message, int64_t wParam, int64_t lParam);

// One message as the caller receives it.
struct CallerMessage {
    std::string kind;  // "DISABLE", "ENABLE", "FOREGROUND", "POST"
    uint32_t message = 0;
    int64_t wParam = 0;
    int64_t lParam = 0;
};
// Reads a datagram's text; nullopt for anything else.
std::optional<CallerMessage> ParseCallerMessage(const std::string& text);

// The caller's side: binds the endpoint of a window number (creating the
// runtime folder when it is the fallback) and receives its messages. A
// stale socket of a former caller is replaced. Used by calling programs and
// tests.
class CallerEndpoint {
public:
    explicit CallerEndpoint(int64_t window);
    ~CallerEndpoint();
    CallerEndpoint(const CallerEndpoint&) = delete;
    CallerEndpoint& operator=(const CallerEndpoint&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    const std::filesystem::path& Path() const { return m_path; }
    // The next message, waiting up to `timeoutMs`; nullopt when none came.
    std::optional<CallerMessage> Receive(int timeoutMs);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

}  // namespace platform
